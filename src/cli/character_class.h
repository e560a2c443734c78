#pragma once

// What a character is by the Unicode character database, as far as the
// command line needs to know: whether it may stand between the digits of a
// number. Each system has its own form: ICU's tables here, the system's
// character types on Windows.
namespace sunrise {

enum class CharacterClass {
  letter,
  number,     // digits of any script, fractions, superscripts
  mark,       // combining accents, which join the character before them
  invisible,  // controls, format characters, line and paragraph separators, unassigned codes
  other,      // punctuation, symbols, spaces
};

CharacterClass characterClass(char32_t code);

}  // namespace sunrise
