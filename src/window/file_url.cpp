#include "window/file_url.h"

#include <algorithm>

namespace sunrise {

namespace {

bool keptInUrl(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
}

}  // namespace

std::string fileUrl(std::string_view path) {
  std::string slashes(path);
  std::replace(slashes.begin(), slashes.end(), '\\', '/');
  std::string url = "file://";
  std::string_view rest = slashes;
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);  // \\server\share: the server is the URL's host
  } else if (rest.size() >= 2 && rest[1] == ':' && ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'))) {
    // The drive is copied ahead of the loop, which would otherwise write its colon as %3A.
    url += "/" + std::string(rest.substr(0, 2));
    rest.remove_prefix(2);
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : rest) {
    // A plain char may be negative, which would spoil the table indexes below. Byte 0xD0 gives 13
    // and 0, hence "%D0".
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
    // Two characters must follow the percent sign, so an address ending in "%4" is refused.
    if (i + 2 >= rest.size()) return std::nullopt;
    const int high = hexValue(rest[i + 1]);
    const int low = hexValue(rest[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  const bool drive = path.size() >= 3 && path[0] == '/' && path[2] == ':' &&
                     ((path[1] >= 'A' && path[1] <= 'Z') || (path[1] >= 'a' && path[1] <= 'z'));
  // "/C:/a b" drops its leading slash and becomes "C:\a b"; a path such as "/usr/share" matches
  // neither branch and keeps its slashes.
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
