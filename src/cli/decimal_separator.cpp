/*
 * Decides whether a text can serve as the decimal separator. The text is first decoded strictly
 * into a single code point; that code is then held against a list of minus signs and dashes, the
 * path characters and, last, its character class. The first test that matches supplies the reason,
 * which is put into a usage error together with the general rule. No result means the separator is
 * accepted.
 */
#include "cli/decimal_separator.h"

#include <algorithm>
#include <array>

#include "cli/character_class.h"
#include "cli/field_options.h"

namespace sunrise {

namespace {

// The code of a text that is one well-formed UTF-8 character; none for
// anything else (several characters, a stray or overlong byte sequence, a
// surrogate).
std::optional<char32_t> onlyCharacter(std::string_view utf8) {
  if (utf8.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(utf8[0]);
  std::size_t length = 0;
  char32_t code = 0;
  char32_t smallest = 0;
  if (lead < 0x80) {
    length = 1;
    code = lead;
  } else if (lead >= 0xC2 && lead < 0xE0) {
    // Leads 0x80 to 0xC1 either continue a character or could only start an overlong form, and
    // from 0xF5 on the code would pass U+10FFFF; these end in the last branch.
    length = 2;
    code = lead & 0x1F;
    smallest = 0x80;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3;
    code = lead & 0x0F;
    smallest = 0x800;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    length = 4;
    code = lead & 0x07;
    smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  // Refuses both a cut-off character and anything that follows a whole one.
  if (utf8.size() != length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if ((byte & 0xC0) != 0x80) return std::nullopt;
    // Each further byte adds six bits: D9 AB starts with 0x19 and gives 0x640 | 0x2B = 0x66B.
    code = (code << 6) | (byte & 0x3F);
  }
  // Overlong forms are caught by smallest: E0 80 AF decodes to 0x2F, a slash, but three bytes must
  // give at least 0x800.
  if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  return code;
}

// The hyphen-minus, the minus signs and the dashes, which read as a minus
// between digits.
constexpr std::array<char32_t, 26> kMinusLike = {
    0x002D, 0x058A, 0x05BE, 0x1400, 0x1806, 0x2010, 0x2011, 0x2012, 0x2013, 0x2014, 0x2015, 0x207B, 0x208B,
    0x2212, 0x2796, 0x2E17, 0x2E1A, 0x2E3A, 0x2E3B, 0x2E40, 0x301C, 0x30A0, 0xFE58, 0xFE63, 0xFF0D, 0x10EAD,
};

constexpr std::u32string_view kPathCharacters = U"/\\:*?\"<>|";

// Why the character cannot separate, in words; none when it can.
std::optional<std::string_view> refusalReason(char32_t code) {
  // This test and the next come before the class, which would let a hyphen or a slash through as
  // punctuation.
  if (std::find(kMinusLike.begin(), kMinusLike.end(), code) != kMinusLike.end()) return "это минус или тире";
  if (kPathCharacters.find(code) != std::u32string_view::npos) return "этот знак служит в путях к файлам";
  switch (characterClass(code)) {
    case CharacterClass::letter: return "это буква";
    case CharacterClass::number: return "это цифра";
    case CharacterClass::mark: return "это надстрочный знак";
    case CharacterClass::invisible: return "это управляющий или невидимый знак";
    case CharacterClass::other: break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> decimalSeparatorError(std::string_view utf8) {
  constexpr std::string_view kRule =
      "десятичным разделителем может быть один знак, кроме цифры, минуса, буквы, знаков путей (/ \\ : * ? \" < > |) "
      "и управляющих знаков, например «,» или «.»";
  const std::string start = "Параметр --decimal-sep: ";
  if (utf8.empty()) return start + "разделитель пуст; " + std::string(kRule) + ".";
  const std::optional<char32_t> code = onlyCharacter(utf8);
  if (!code) return start + quotedArgument(utf8) + " не один знак; " + std::string(kRule) + ".";
  if (const auto reason = refusalReason(*code)) {
    // An invisible character is not quoted: quotedArgument holds back control characters, but a
    // zero-width space would show as empty quotes.
    const std::string shown = characterClass(*code) == CharacterClass::invisible ? "знак" : quotedArgument(utf8);
    return start + shown + " не годится: " + std::string(*reason) + "; " + std::string(kRule) + ".";
  }
  return std::nullopt;
}

}  // namespace sunrise
