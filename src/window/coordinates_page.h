#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the coordinates link finds the page of towns and their coordinates
// that comes with the program, and the address it opens.
namespace sunrise {

inline constexpr std::string_view kCoordinatesPageFile = "coordinates.html";

// The paths where the page may lie for a program whose executable is in
// the folder, in the order they are tried: beside the executable (an
// installed or unpacked Windows program, a build tree), then in
// share/voskhod beside the folder (/usr/bin/sunrise has its page in
// /usr/share/voskhod). A Windows folder ("C:\Program Files\Voskhod" in Cyrillic) gives
// Windows paths. None for an empty folder.
std::vector<std::string> coordinatesPageCandidates(std::string_view programDirectory);
// The same paths for another of the program's data files (places.tsv).
std::vector<std::string> dataFileCandidates(std::string_view programDirectory, std::string_view fileName);

// The address the link opens: the build's setting when it names one;
// otherwise the file:// address (fileUrl) of the first candidate that exists; none
// when no candidate does.
std::optional<std::string> coordinatesPageAddress(std::string_view setting, std::string_view programDirectory,
                                                  const std::function<bool(const std::string&)>& fileExists);

// What the box says after "the page could not be opened" when no candidate
// exists: the file's name and the folders it was looked for in.
std::string coordinatesPageMissingText(std::string_view programDirectory);
// The same for another of the program's data files.
std::string dataFileMissingText(std::string_view programDirectory, std::string_view fileName);

}  // namespace sunrise
