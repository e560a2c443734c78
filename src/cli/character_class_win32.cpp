// The Windows form of the character classes: the system's character types,
// and for the dashes and the spaces the table of ICU's categories that the
// build makes (tools/unicode_separators).
#include <windows.h>

#include <algorithm>
#include <iterator>

#include "cli/character_class.h"

namespace sunrise {

namespace {

struct CodeRange {
  char32_t first;
  char32_t last;
};

#include "unicode_separators.inc"

template <std::size_t N>
bool inRanges(const CodeRange (&ranges)[N], char32_t code) {
  return std::any_of(std::begin(ranges), std::end(ranges),
                     [code](const CodeRange& range) { return code >= range.first && code <= range.last; });
}

}  // namespace

CharacterClass characterClass(char32_t code) {
  if (inRanges(kDashCharacters, code)) return CharacterClass::dash;
  if (inRanges(kSpaceCharacters, code)) return CharacterClass::space;
  // The character types are kept for the Basic Multilingual Plane; the rest
  // is letters, symbols and private codes of other scripts, none of which
  // serves as a separator.
  if (code > 0xFFFF || (code >= 0xD800 && code <= 0xDFFF)) return CharacterClass::invisible;
  const wchar_t wide = static_cast<wchar_t>(code);
  WORD type1 = 0;
  WORD type3 = 0;
  if (!GetStringTypeW(CT_CTYPE1, &wide, 1, &type1) || !GetStringTypeW(CT_CTYPE3, &wide, 1, &type3))
    return CharacterClass::invisible;
  if ((type1 & C1_DEFINED) == 0 || (type1 & C1_CNTRL) != 0) return CharacterClass::invisible;
  if ((type1 & C1_ALPHA) != 0) return CharacterClass::letter;
  if ((type1 & C1_DIGIT) != 0) return CharacterClass::number;
  if ((type3 & (C3_NONSPACING | C3_VOWELMARK)) != 0) return CharacterClass::mark;
  return CharacterClass::other;
}

}  // namespace sunrise
