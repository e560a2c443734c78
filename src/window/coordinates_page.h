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
// /usr/share/voskhod). A Windows folder ("C:\Program Files\Восход") gives
// Windows paths. None for an empty folder.
std::vector<std::string> coordinatesPageCandidates(std::string_view programDirectory);

// The address the link opens: the build's setting when it names one;
// otherwise the file:// address of the first candidate that exists; none
// when no candidate does.
std::optional<std::string> coordinatesPageAddress(std::string_view setting, std::string_view programDirectory,
                                                  const std::function<bool(const std::string&)>& fileExists);

// What the box says after "the page could not be opened" when no candidate
// exists: the file's name and the folders it was looked for in.
std::string coordinatesPageMissingText(std::string_view programDirectory);

// The file:// URL of an absolute local path, UTF-8: "/usr/share/a b" gives
// "file:///usr/share/a%20b", "C:\Program Files\Восход\x" gives
// "file:///C:/Program%20Files/%D0%92%D0%BE%D1%81%D1%85%D0%BE%D0%B4/x", and
// "\\server\share\x" gives "file://server/share/x". Every byte but
// letters, digits, "-._~" and the separators is percent-encoded.
std::string fileUrl(std::string_view path);

// The local path that a file:// URL names, its %XX decoded: the inverse of
// fileUrl, Windows paths with backslashes ("file:///C:/a%20b" gives
// "C:\a b", "file://server/share" gives "\\server\share"). None for
// another scheme or a malformed escape.
std::optional<std::string> localPath(std::string_view url);

}  // namespace sunrise
