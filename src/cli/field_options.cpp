/*
 * Takes command-line texts for the input fields as if they were typed, and words the refusals.
 * typeIntoField cuts one UTF-8 character at a time off the front, turns away stray bytes and
 * controls before the field's filter sees them, checks the length, and runs the live check on the
 * text so far. An error ends the typing, while a warning lets it go on.
 */
#include "cli/field_options.h"

#include <cstddef>
#include <cstdint>

#include "common/utf8_character.h"
#include "common/visible_text.h"
#include "input/fields.h"
#include "input/key_filters.h"
#include "input/live_checks.h"

namespace sunrise {

namespace {

// ASCII ends at 0x7F and every other UTF-8 character takes at least two bytes, so a lone byte from
// 0x80 up is no character.
bool isStrayByte(std::string_view character) {
  return character.size() == 1 && static_cast<unsigned char>(character[0]) >= 0x80;
}

// C0 controls, DEL and the C1 controls (U+0080 ... U+009F).
bool isControl(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
  // The C1 controls are the bytes C2 80 to C2 9F; C2 A0 is the no-break space, which is left to
  // the field's filter.
  return character.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

std::string hexByte(unsigned char byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
}

// One character of an argument as a message names it.
std::string characterInWords(std::string_view character) {
  if (isStrayByte(character))
    return fill(Text::strayByte, {hexByte(static_cast<unsigned char>(character[0]))});
  if (isControl(character)) {
    const auto lead = static_cast<unsigned char>(character[0]);
    // After a lead of C2 the second byte equals the code: C2 85 is U+0085, told as 133.
    const unsigned code = character.size() == 1 ? lead : static_cast<unsigned char>(character[1]);
    return fill(Text::controlCharacter, {std::to_string(code)});
  }
  return fill(Text::quoted, {visibleText(character)});
}

}  // namespace

std::string_view characterWord(std::size_t count) {
  const std::size_t lastTwo = count % 100;
  const std::size_t last = count % 10;
  if (language() == Language::english) return text(count == 1 ? Text::characterFew : Text::characterMany);
  // 11 to 14 are caught before the last digit is looked at: 21 gives characterFew, but 11 and 111
  // give characterMany.
  if (lastTwo >= 11 && lastTwo <= 14) return text(Text::characterMany);
  if (last == 1) return text(Text::characterFew);
  return text(Text::characterMany);
}

TypedFieldText typeIntoField(const FieldOption& option, std::string_view utf8) {
  const std::size_t maxLength = fieldRow(option.field).maxLength;
  // The refusal's parts, made only for a refusal (a batch types thousands
  // of texts a second).
  const auto optionText = [&] { return fill(Text::optionPrefix, {option.name}); };
  const auto takes = [&] { return fill(Text::fieldTakes, {text(option.caption), text(option.takes)}); };
  TypedFieldText typed;
  std::size_t length = 0;
  while (!utf8.empty()) {
    const std::string_view character = utf8.substr(0, utf8CharacterLength(utf8));
    utf8.remove_prefix(character.size());
    // Backspace passes the filters as a key, but no field holds it.
    const TypedCharacter passed = isStrayByte(character) || isControl(character)
                                      ? TypedCharacter{}
                                      : filterTypedCharacter(option.field, character);
    if (passed.code == 0 || passed.code == kBackspace) {
      // The text then holds only the characters before the refused one, so a caller must look at
      // error before using it.
      typed.error = optionText() + fill(Text::characterNotTyped, {characterInWords(character), takes()});
      return typed;
    }
    // A maxLength of 0 sets no limit. Characters are counted, not bytes, and with a limit of 2 the
    // text "123" is refused at the "3".
    if (maxLength != 0 && ++length > maxLength) {
      typed.error = optionText() + fill(Text::textTooLong, {takes()});
      return typed;
    }
    typed.text += passed.text;
    // The window's check after each key; the first warning is the one told.
    if (!typed.warning) typed.warning = liveCheck(option.field, typed.text);
  }
  return typed;
}

std::string quotedArgument(std::string_view utf8, std::size_t longest) {
  std::size_t characters = 0;
  // Counting characters keeps a Cyrillic word of 24 letters, which takes 48 bytes, within the
  // default limit.
  for (std::string_view rest = utf8; !rest.empty(); ++characters) rest.remove_prefix(utf8CharacterLength(rest));
  if (characters > longest)
    return fill(Text::textOfCharacters, {std::to_string(characters), characterWord(characters)});
  return fill(Text::quoted, {visibleText(utf8)});
}

}  // namespace sunrise
