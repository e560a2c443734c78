/*
 * Turns the program's folder into the places where a data file may lie, and those into an address
 * to open or a text saying where the file was sought. Both the search and the missing-file text
 * draw on candidateFolders, so the folders named to the user are the folders tried, in the same
 * order. Nothing here touches the disk itself: the caller passes in the existence check.
 */
#include "window/coordinates_page.h"

#include <algorithm>

#include "texts/texts.h"
#include "window/file_url.h"

namespace sunrise {

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// A Windows path names its folders with backslashes.
char separatorOf(std::string_view path) { return path.find('\\') != std::string_view::npos ? '\\' : '/'; }

std::string joined(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // An empty folder adds no separator, so the name stays relative instead of landing in the root.
  if (!path.empty() && !isSeparator(path.back())) path += separatorOf(folder);
  path += name;
  return path;
}

// The folder that holds the folder, or nothing for a root ("/", "C:\")
// and for a bare name.
std::optional<std::string> parentOf(std::string_view folder) {
  while (folder.size() > 1 && isSeparator(folder.back())) folder.remove_suffix(1);
  // The trimming above turns "C:\" into "C:", where no separator is found, but leaves "/" whole,
  // where the separator is the last character; both count as roots.
  const std::size_t slash = folder.find_last_of("/\\");
  if (slash == std::string_view::npos || slash + 1 == folder.size()) return std::nullopt;
  // The root keeps its separator: "/usr" is in "/", "C:\x" in "C:\".
  const bool root = slash == 0 || (slash == 2 && folder[1] == ':');
  return std::string(folder.substr(0, root ? slash + 1 : slash));
}

std::vector<std::string> candidateFolders(std::string_view programDirectory) {
  std::vector<std::string> folders;
  if (programDirectory.empty()) return folders;
  folders.emplace_back(programDirectory);
  if (const auto parent = parentOf(programDirectory)) {
    const char separator = separatorOf(programDirectory);
    folders.push_back(joined(joined(*parent, "share"), "voskhod"));
    // The parent may have lost the only backslash: "a\b" has the parent "a", which joins as
    // "a/share/voskhod" and becomes "a\share\voskhod" here.
    std::replace_if(folders.back().begin(), folders.back().end(), isSeparator, separator);
  }
  return folders;
}


}  // namespace

std::vector<std::string> dataFileCandidates(std::string_view programDirectory, std::string_view fileName) {
  std::vector<std::string> paths;
  for (const std::string& folder : candidateFolders(programDirectory)) paths.push_back(joined(folder, fileName));
  return paths;
}

std::vector<std::string> coordinatesPageCandidates(std::string_view programDirectory) {
  return dataFileCandidates(programDirectory, kCoordinatesPageFile);
}

std::optional<std::string> coordinatesPageAddress(std::string_view setting, std::string_view programDirectory,
                                                  const std::function<bool(const std::string&)>& fileExists) {
  // The setting is returned as it stands, neither checked for existence nor passed through
  // fileUrl, so it must already be an address.
  if (!setting.empty()) return std::string(setting);
  for (const std::string& path : coordinatesPageCandidates(programDirectory))
    if (fileExists(path)) return fileUrl(path);
  return std::nullopt;
}

std::string coordinatesPageMissingText(std::string_view programDirectory) {
  return dataFileMissingText(programDirectory, kCoordinatesPageFile);
}

std::string dataFileMissingText(std::string_view programDirectory, std::string_view fileName) {
  const std::vector<std::string> folders = candidateFolders(programDirectory);
  if (folders.empty()) return fill(Text::coordinatesPageMissing, {fileName});
  // A root or a bare name has no parent, which leaves one folder to name.
  if (folders.size() == 1) return fill(Text::coordinatesPageNotInFolder, {fileName, folders[0]});
  std::string text = fill(Text::coordinatesPageNotInFolders, {fileName, folders[0]});
  // The local string hides the function text, hence the qualified call.
  for (std::size_t i = 1; i < folders.size(); ++i) text += std::string(sunrise::text(Text::coordinatesPageNorIn)) + folders[i];
  return text + ".";
}

}  // namespace sunrise
