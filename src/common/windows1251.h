#pragma once

#include <string>
#include <string_view>

namespace sunrise {

// Conversions between UTF-8 and Windows-1251, the single-byte code page of
// the report file and of the key codes the field filters work on. On
// Windows they go through the system's conversion functions; elsewhere
// through the code page's table, carried in the program.
class Windows1251 {
 public:
  Windows1251() = default;
  Windows1251(const Windows1251&) = delete;
  Windows1251& operator=(const Windows1251&) = delete;

  // UTF-8 to Windows-1251; a character that code page lacks, or a byte that
  // is not UTF-8, becomes "?".
  std::string convert(std::string_view utf8);
  // The same, but such a character or byte is left out.
  std::string convertKnown(std::string_view utf8);
  // True when every character of the text has a code in the page (the
  // marked and the known forms differ by one byte for each that has not).
  bool represents(std::string_view utf8) { return convert(utf8).size() == convertKnown(utf8).size(); }
  // Windows-1251 to UTF-8; the one code the page leaves unassigned (0x98)
  // is left out.
  std::string toUtf8(std::string_view codes);
};

}  // namespace sunrise
