/*
 * Folds ICU's general categories into the few classes the command line tells apart, one lookup for
 * a code point and no state kept.
 */
#include "cli/character_class.h"

#include <unicode/uchar.h>

namespace sunrise {

CharacterClass characterClass(char32_t code) {
  switch (u_charType(static_cast<UChar32>(code))) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER: return CharacterClass::letter;
    case U_DECIMAL_DIGIT_NUMBER:
    case U_LETTER_NUMBER:
    case U_OTHER_NUMBER: return CharacterClass::number;
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_COMBINING_SPACING_MARK: return CharacterClass::mark;
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    // A lone surrogate such as U+D800 gets the same class here as on Windows.
    case U_SURROGATE:
    case U_PRIVATE_USE_CHAR:
    case U_UNASSIGNED: return CharacterClass::invisible;
    case U_DASH_PUNCTUATION: return CharacterClass::dash;
    case U_SPACE_SEPARATOR: return CharacterClass::space;
    // The minus sign U+2212 is a mathematical symbol to ICU, so it lands here and not among the
    // dashes.
    default: return CharacterClass::other;
  }
}

}  // namespace sunrise
