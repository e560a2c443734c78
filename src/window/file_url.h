#pragma once

#include <optional>
#include <string>
#include <string_view>

// The file:// addresses with which the program hands its own files (the
// page of coordinates, the year chart) to the browser.
namespace sunrise {

// The file:// URL of an absolute local path, UTF-8: "/usr/share/a b" gives
// "file:///usr/share/a%20b", "C:\Program Files\<Cyrillic>\x" gives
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
