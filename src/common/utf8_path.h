#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

// The program keeps every text, paths and file names too, in UTF-8. A
// narrow string handed to std::filesystem::path or std::fopen is read in
// the system's narrow encoding, which on Windows is the ANSI code page, not
// UTF-8, so a Cyrillic file name would come out garbled there. These go
// through char8_t and the UTF-16 name instead and give the exact name on
// every system; elsewhere they change no byte.
namespace sunrise {

// The path named by a UTF-8 text.
inline std::filesystem::path pathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

// A path as UTF-8 text.
inline std::string utf8FromPath(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(reinterpret_cast<const char*>(utf8.data()), utf8.size());
}

// std::fopen of the file named by a UTF-8 path; mode as for std::fopen.
std::FILE* openFile(const std::string& utf8Path, const char* mode);

}  // namespace sunrise
