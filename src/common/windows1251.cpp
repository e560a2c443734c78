// The Windows-1251 conversions on systems other than Windows, by the code
// page's own table carried in the program: the C library's converters are
// an optional part of some systems, and a report must never come out in
// another encoding because they are missing. The results match those of
// the Windows form character for character.
#include "common/windows1251.h"

#include <array>
#include <cstdint>

#include "common/utf8_character.h"

namespace sunrise {

namespace {

// The characters of the codes 0x80 to 0xFF; 0 for 0x98, which the page
// leaves unassigned. The codes below 0x80 are those of ASCII.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // 0xB8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // 0xC0: the capital A to the small ya
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

constexpr char32_t kNotACharacter = 0xFFFFFFFF;

// The character of one well-formed UTF-8 sequence (as utf8CharacterLength
// delimits it); kNotACharacter for a stray byte, a sequence cut short, an
// overlong form, a surrogate or a code past U+10FFFF.
char32_t decode(std::string_view sequence) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
  const unsigned char lead = byte(0);
  if (sequence.size() == 1) return lead < 0x80 ? lead : kNotACharacter;
  char32_t code = 0;
  char32_t least = 0;
  if (sequence.size() == 2) {
    code = lead & 0x1F;
    least = 0x80;
  } else if (sequence.size() == 3) {
    code = lead & 0x0F;
    least = 0x800;
  } else {
    if (lead > 0xF4) return kNotACharacter;
    code = lead & 0x07;
    least = 0x10000;
  }
  for (std::size_t i = 1; i < sequence.size(); ++i) code = (code << 6) | (byte(i) & 0x3F);
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return kNotACharacter;
  return code;
}

// The page's codes by character, in two levels: the high byte of a
// character below U+10000 picks a block of 256 codes, its low byte the code
// (0 where the page has none). Only four blocks hold any of the page's
// characters; every other high byte picks the empty block 0.
struct CodeBlocks {
  std::array<std::uint8_t, 256> blockOf{};
  std::array<std::array<std::uint8_t, 256>, 5> codes{};
};

constexpr CodeBlocks kCodeBlocks = [] {
  CodeBlocks blocks;
  std::uint8_t used = 1;
  for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
    const char16_t character = kUpperHalf[i];
    if (character == 0) continue;
    const std::size_t high = character >> 8;
    if (blocks.blockOf[high] == 0) blocks.blockOf[high] = used++;
    blocks.codes[blocks.blockOf[high]][character & 0xFF] = static_cast<std::uint8_t>(0x80 + i);
  }
  return blocks;
}();

// The code of a character in the page; false when the page has none.
bool codeOf(char32_t character, char& code) {
  if (character < 0x80) {
    code = static_cast<char>(character);
    return true;
  }
  if (character > 0xFFFF) return false;
  const std::uint8_t found = kCodeBlocks.codes[kCodeBlocks.blockOf[character >> 8]][character & 0xFF];
  if (found == 0) return false;
  code = static_cast<char>(found);
  return true;
}

void appendUtf8(char32_t character, std::string& out) {
  if (character < 0x80) {
    out.push_back(static_cast<char>(character));
  } else if (character < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (character >> 6)));
    out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (character >> 12)));
    out.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
  }
}

// UTF-8 to the page; what the page lacks, or what is not UTF-8, becomes
// marker (or nothing), one marker a character or stray byte.
std::string convertAll(std::string_view utf8, std::string_view marker) {
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    const std::size_t length = utf8CharacterLength(utf8);
    char code = 0;
    if (codeOf(decode(utf8.substr(0, length)), code))
      out.push_back(code);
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
  std::string out;
  out.reserve(codes.size() * 2);
  for (char c : codes) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x80) {
      out.push_back(c);
    } else if (const char16_t character = kUpperHalf[code - 0x80]; character != 0) {
      appendUtf8(character, out);
    }
  }
  return out;
}

}  // namespace sunrise
