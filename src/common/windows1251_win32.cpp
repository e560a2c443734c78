// The Windows form of the Windows-1251 conversions: the system's own
// MultiByteToWideChar and WideCharToMultiByte with code page 1251, named
// explicitly, as the system's ANSI page may be another one. The results are
// those of the table the other systems use, character for character: no
// best-fit replacements (ä does not become a), and the page's one
// unassigned code, 0x98, is neither made nor read.
#include "common/windows1251.h"

#include <windows.h>

#include <climits>

#include "common/utf8_character.h"

namespace sunrise {

namespace {

constexpr UINT kCodePage = 1251;
constexpr unsigned char kUnassigned = 0x98;
constexpr wchar_t kUnassignedCharacter = 0x98;  // what the system's table reads 0x98 as

// Well-formed UTF-8 as UTF-16; false for anything else (stray or missing
// continuation bytes, overlong forms, surrogates, codes past U+10FFFF).
bool toWide(std::string_view utf8, std::wstring& wide) {
  wide.clear();
  if (utf8.empty()) return true;
  if (utf8.size() > INT_MAX) return false;
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (length <= 0) return false;
  wide.resize(static_cast<std::size_t>(length));
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), length) == length;
}

// UTF-16 in code page 1251; false when some character has no code there.
bool toCodePage(std::wstring_view wide, std::string& codes) {
  codes.clear();
  if (wide.empty()) return true;
  if (wide.find(kUnassignedCharacter) != std::wstring_view::npos) return false;
  const int size = static_cast<int>(wide.size());
  // One code per UTF-16 unit at most; a pair that makes one character
  // outside the page gives the default character and fails below.
  codes.resize(wide.size());
  BOOL usedDefault = FALSE;
  const int length = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), size, codes.data(), size,
                                         nullptr, &usedDefault);
  if (length <= 0 || usedDefault) return false;
  codes.resize(static_cast<std::size_t>(length));
  return true;
}

// UTF-8 to the code page; what the page lacks, or what is not UTF-8,
// becomes marker (or nothing), one marker a character or stray byte.
std::string convertAll(std::string_view utf8, std::string_view marker) {
  std::wstring wide;
  std::string codes;
  // Almost always the whole text converts at once.
  if (toWide(utf8, wide) && toCodePage(wide, codes)) return codes;
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    const std::size_t length = utf8CharacterLength(utf8);
    if (toWide(utf8.substr(0, length), wide) && toCodePage(wide, codes))
      out += codes;
    else
      out += marker;
    utf8.remove_prefix(length);
  }
  return out;
}

}  // namespace

std::string Windows1251::convert(std::string_view utf8) { return convertAll(utf8, "?"); }

std::string Windows1251::convertKnown(std::string_view utf8) { return convertAll(utf8, ""); }

std::string Windows1251::toUtf8(std::string_view codes) {
  std::string assigned;
  assigned.reserve(codes.size());
  for (char c : codes)
    if (static_cast<unsigned char>(c) != kUnassigned) assigned.push_back(c);
  if (assigned.empty() || assigned.size() > INT_MAX) return {};
  const int size = static_cast<int>(assigned.size());
  std::wstring wide(assigned.size(), L'\0');
  const int wideLength = MultiByteToWideChar(kCodePage, 0, assigned.data(), size, wide.data(), size);
  if (wideLength <= 0) return {};
  // No character of the code page takes more than three bytes in UTF-8.
  std::string utf8(static_cast<std::size_t>(wideLength) * 3, '\0');
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, utf8.data(),
                                         static_cast<int>(utf8.size()), nullptr, nullptr);
  utf8.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return utf8;
}

}  // namespace sunrise
