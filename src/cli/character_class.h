#pragma once

// What a character is by the Unicode character database, as far as the
// command line needs to know: whether it may stand between the digits of a
// number. Each system has its own form: ICU's tables here, the system's
// character types on Windows, with a table made from ICU's for the dashes
// and the spaces, which those types do not tell; so both give the same
// dashes and spaces.
namespace sunrise {

enum class CharacterClass {
  letter,
  number,     // digits of any script, fractions, superscripts
  mark,       // combining accents, which join the character before them
  invisible,  // controls, format characters, line and paragraph separators, unassigned codes
  dash,       // the dash punctuation (Pd): the hyphen-minus, the hyphens and dashes of every script
  space,      // the space separators (Zs), the plain space and the no-break ones among them
  other,      // other punctuation, symbols
};

CharacterClass characterClass(char32_t code);

}  // namespace sunrise
