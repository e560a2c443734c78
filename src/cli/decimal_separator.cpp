#include "cli/decimal_separator.h"

#include <algorithm>
#include <array>

#include "cli/character_class.h"
#include "cli/field_options.h"
#include "common/utf8_character.h"

namespace sunrise {

namespace {

// The code of a text that is one well-formed UTF-8 character; none for
// anything else (several characters, a stray or overlong byte sequence, a
// surrogate).
std::optional<char32_t> onlyCharacter(std::string_view utf8) {
  const std::optional<Utf8Character> character = decodeUtf8(utf8);
  if (!character || character->length != utf8.size()) return std::nullopt;
  return character->code;
}

// The minus signs that the character database counts as symbols or
// modifier letters rather than dashes; they read as a minus between digits
// too.
constexpr std::array<char32_t, 6> kMinusSigns = {0x02D7, 0x2052, 0x207B, 0x208B, 0x2212, 0x2796};

constexpr std::u32string_view kPathCharacters = U"/\\:*?\"<>|";

// Why the character cannot separate, in words; none when it can.
std::optional<std::string_view> refusalReason(char32_t code) {
  if (std::find(kMinusSigns.begin(), kMinusSigns.end(), code) != kMinusSigns.end()) return text(Text::isMinus);
  if (kPathCharacters.find(code) != std::u32string_view::npos) return text(Text::servesInPaths);
  switch (characterClass(code)) {
    case CharacterClass::letter: return text(Text::isLetter);
    case CharacterClass::number: return text(Text::isDigit);
    case CharacterClass::mark: return text(Text::isMark);
    case CharacterClass::invisible: return text(Text::isInvisible);
    case CharacterClass::dash: return text(Text::isDash);
    case CharacterClass::space: return text(Text::isSpace);
    case CharacterClass::other: break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> decimalSeparatorError(std::string_view utf8) {
  const std::string_view rule = text(Text::separatorRule);
  if (utf8.empty()) return fill(Text::separatorEmpty, {rule});
  const std::optional<char32_t> code = onlyCharacter(utf8);
  if (!code) return fill(Text::separatorNotOne, {quotedArgument(utf8), rule});
  if (const auto reason = refusalReason(*code)) {
    const CharacterClass kind = characterClass(*code);
    const std::string shown =
        kind == CharacterClass::invisible || kind == CharacterClass::space ? std::string(text(Text::aCharacter))
                                                                           : quotedArgument(utf8);
    return fill(Text::separatorUnfit, {shown, *reason, rule});
  }
  return std::nullopt;
}

}  // namespace sunrise
