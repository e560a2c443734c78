#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "input/field_texts.h"

// The key filters of the input fields and the program's message answer
// shared by every field.
//
// A key code is the code of a typed character in Windows-1251, the
// single-byte code page of the systems the program serves. Each filter
// replaces the caller's code with that of the character's upper-case form
// and returns the code to pass on: the upper-cased code when it is in the
// filter's set or is backspace (8), else 0, which cancels the keystroke.
namespace sunrise {

inline constexpr std::int16_t kBackspace = 8;

// The code of the button that closed the last message box of the program;
// every box stores its answer here.
extern std::int16_t messageAnswer;

// Upper-case form of a Windows-1251 code by that code page's case rules:
// Latin a-z, Cyrillic а-я and ё, and the other Cyrillic lower-case letters
// of the page (ђ ѓ љ њ ќ ћ џ ў і ґ є ј ѕ ї). Every other code is returned
// as it is.
std::int16_t upperCase1251(std::int16_t code);

// "0123456789": the day, month, year, degrees and minutes fields.
std::int16_t filterDigits(std::int16_t& keyAscii);
// "0123456789-": the zone field Text6.
std::int16_t filterSignedDigits(std::int16_t& keyAscii);
// "NS": the hemisphere field Text9.
std::int16_t filterNS(std::int16_t& keyAscii);
// "WE": the longitude side field Text10.
std::int16_t filterWE(std::int16_t& keyAscii);
// "1": the summer-time field Text11.
std::int16_t filterSummerTime(std::int16_t& keyAscii);
// "67-": the twilight altitude field Text12.
std::int16_t filterTwilight(std::int16_t& keyAscii);

using KeyFilter = std::int16_t (*)(std::int16_t& keyAscii);

// The filter of the field (from the table of fields).
KeyFilter fieldFilter(Field field);

// A character typed into a field, run through the field's filter.
struct TypedCharacter {
  std::int16_t code = 0;  // what the filter returned: 0 cancels, 8 is backspace
  std::string text;       // the upper-cased character in UTF-8 (empty when cancelled)
};

// utf8 is the text a key press carries. One character that Windows-1251
// has goes through the field's filter; anything else (no character, several,
// or one the code page lacks) is cancelled.
TypedCharacter filterTypedCharacter(Field field, std::string_view utf8);

// What a field takes of a pasted text (UTF-8): every character that
// Windows-1251 has and that the field's filter passes, upper-cased; control
// characters, backspace among them, are left out. keptLength is the number
// of characters of the field's text that stay (those outside the selection
// the paste replaces); the result is cut to the room left by the field's
// longest text. A field without a longest text (the zone) takes it all.
std::string filterPastedText(Field field, std::string_view utf8, std::size_t keptLength);

}  // namespace sunrise
