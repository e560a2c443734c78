#include "window/coordinates_page.h"

#include <algorithm>

namespace sunrise {

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// A Windows path names its folders with backslashes.
char separatorOf(std::string_view path) { return path.find('\\') != std::string_view::npos ? '\\' : '/'; }

std::string joined(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && !isSeparator(path.back())) path += separatorOf(folder);
  path += name;
  return path;
}

// The folder that holds the folder, or nothing for a root ("/", "C:\")
// and for a bare name.
std::optional<std::string> parentOf(std::string_view folder) {
  while (folder.size() > 1 && isSeparator(folder.back())) folder.remove_suffix(1);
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
    std::replace_if(folders.back().begin(), folders.back().end(), isSeparator, separator);
  }
  return folders;
}

bool keptInUrl(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
}

}  // namespace

std::vector<std::string> coordinatesPageCandidates(std::string_view programDirectory) {
  std::vector<std::string> paths;
  for (const std::string& folder : candidateFolders(programDirectory)) paths.push_back(joined(folder, kCoordinatesPageFile));
  return paths;
}

std::optional<std::string> coordinatesPageAddress(std::string_view setting, std::string_view programDirectory,
                                                  const std::function<bool(const std::string&)>& fileExists) {
  if (!setting.empty()) return std::string(setting);
  for (const std::string& path : coordinatesPageCandidates(programDirectory))
    if (fileExists(path)) return fileUrl(path);
  return std::nullopt;
}

std::string coordinatesPageMissingText(std::string_view programDirectory) {
  const std::vector<std::string> folders = candidateFolders(programDirectory);
  std::string text = "Файла " + std::string(kCoordinatesPageFile);
  if (folders.empty()) return text + " нет: папка программы не известна.";
  text += folders.size() == 1 ? " нет в папке программы (" : " нет ни в папке программы (";
  text += folders[0] + ")";
  for (std::size_t i = 1; i < folders.size(); ++i) text += ", ни в " + folders[i];
  return text + ".";
}

std::string fileUrl(std::string_view path) {
  std::string slashes(path);
  std::replace(slashes.begin(), slashes.end(), '\\', '/');
  std::string url = "file://";
  std::string_view rest = slashes;
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);  // \\server\share: the server is the URL's host
  } else if (rest.size() >= 2 && rest[1] == ':' && ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'))) {
    url += "/" + std::string(rest.substr(0, 2));
    rest.remove_prefix(2);
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : rest) {
    const auto byte = static_cast<unsigned char>(c);
    if (keptInUrl(byte)) {
      url += c;
    } else {
      url += '%';
      url += kHex[byte >> 4];
      url += kHex[byte & 0xF];
    }
  }
  return url;
}

std::optional<std::string> localPath(std::string_view url) {
  constexpr std::string_view kScheme = "file://";
  if (!url.starts_with(kScheme)) return std::nullopt;
  std::string_view rest = url.substr(kScheme.size());
  std::string path;
  const auto hexValue = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      path += rest[i];
      continue;
    }
    if (i + 2 >= rest.size()) return std::nullopt;
    const int high = hexValue(rest[i + 1]);
    const int low = hexValue(rest[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  const bool drive = path.size() >= 3 && path[0] == '/' && path[2] == ':' &&
                     ((path[1] >= 'A' && path[1] <= 'Z') || (path[1] >= 'a' && path[1] <= 'z'));
  if (drive) {
    path.erase(0, 1);
    std::replace(path.begin(), path.end(), '/', '\\');
  } else if (!path.empty() && path[0] != '/') {
    path = "\\\\" + path;  // a host: \\server\share
    std::replace(path.begin(), path.end(), '/', '\\');
  }
  return path;
}

}  // namespace sunrise
