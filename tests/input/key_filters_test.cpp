/*
 * Checks which characters each input field accepts, typed or pasted. A key filter works on a
 * Windows-1251 code: it upper-cases the code in place and returns it, or 0 when the field refuses
 * it. fieldFilter ties a field to its filter, and filterTypedCharacter and filterPastedText apply
 * the same rules to UTF-8 text. Pasting also has to respect the room left in the field.
 */
#include "input/key_filters.h"

#include "input/fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/windows1251.h"

namespace sunrise {
namespace {

// The six filters, each with a flag for the table below.
enum Passes : unsigned {
  kNone = 0,
  kDigits = 1 << 0,
  kSigned = 1 << 1,
  kNS = 1 << 2,
  kWE = 1 << 3,
  kSummer = 1 << 4,
  kTwilight = 1 << 5,
  // The six flags together: 1 + 2 + 4 + 8 + 16 + 32 = 63.
  kAll = 0x3F,
};

const struct {
  const char* name;
  KeyFilter filter;
  Passes flag;
} kFilters[] = {
    {"filterDigits", filterDigits, kDigits}, {"filterSignedDigits", filterSignedDigits, kSigned},
    {"filterNS", filterNS, kNS},             {"filterWE", filterWE, kWE},
    {"filterSummerTime", filterSummerTime, kSummer}, {"filterTwilight", filterTwilight, kTwilight},
};

// Codes are Windows-1251.
TEST(KeyFilters, EachPassesItsSetAndBackspaceUpperCased) {
  // The passedBy column names the filters that let the key through; the others must return 0.
  // Cyrillic letters that look like N, S, E or W have codes of their own and must not get through.
  const struct {
    const char* what;
    std::int16_t typed;
    std::int16_t upper;
    unsigned passedBy;
  } cases[] = {
      {"0", '0', '0', kDigits | kSigned},
      {"1", '1', '1', kDigits | kSigned | kSummer},
      {"6", '6', '6', kDigits | kSigned | kTwilight},
      {"7", '7', '7', kDigits | kSigned | kTwilight},
      {"9", '9', '9', kDigits | kSigned},
      {"minus", '-', '-', kSigned | kTwilight},
      {"n", 'n', 'N', kNS},
      {"s", 's', 'S', kNS},
      {"S", 'S', 'S', kNS},
      {"e", 'e', 'E', kWE},
      {"w", 'w', 'W', kWE},
      {"W", 'W', 'W', kWE},
      {"x", 'x', 'X', kNone},
      {"a", 'a', 'A', kNone},
      {"blank", ' ', ' ', kNone},
      {"plus", '+', '+', kNone},
      {"full stop", '.', '.', kNone},
      {"backspace", 8, 8, kAll},
      {"Ctrl+C", 3, 3, kNone},
      {"Ctrl+V", 22, 22, kNone},
      {"Ctrl+Z", 26, 26, kNone},
      {"Enter", 13, 13, kNone},
      {"Escape", 27, 27, kNone},
      {"Tab", 9, 9, kNone},
      {"delete character", 127, 127, kNone},
      {"code 0", 0, 0, kNone},
      {"Cyrillic с", 0xF1, 0xD1, kNone},  // looks like a Latin c
      {"Cyrillic Е", 0xC5, 0xC5, kNone},  // looks like a Latin E
      {"Cyrillic н", 0xED, 0xCD, kNone},
      {"Cyrillic ѕ", 0xBE, 0xBD, kNone},  // looks like a Latin s
      {"Cyrillic ё", 0xB8, 0xA8, kNone},
      {"Cyrillic я", 0xFF, 0xDF, kNone},
      {"micro sign", 0xB5, 0xB5, kNone},  // its capital is not in the code page
      {"number sign №", 0xB9, 0xB9, kNone},
  };
  for (const auto& c : cases) {
    for (const auto& f : kFilters) {
      // A fresh copy for each filter, because the filter changes its argument.
      std::int16_t keyAscii = c.typed;
      const std::int16_t passed = f.filter(keyAscii);
      // The argument is upper-cased even when the key is refused: 'n' given to filterDigits leaves
      // 'N' behind and returns 0, while filterNS returns 'N' as well.
      EXPECT_EQ(keyAscii, c.upper) << f.name << ", " << c.what;
      EXPECT_EQ(passed, (c.passedBy & f.flag) ? c.upper : 0) << f.name << ", " << c.what;
    }
  }
}

// The case pairs of the code page, taken from its characters.
TEST(KeyFilters, UpperCaseFollowsTheCodePage) {
  Windows1251 codePage;
  const std::string lower =
      codePage.convert("abcdefghijklmnopqrstuvwxyzабвгдеёжзийклмнопрстуфхцчшщъыьэюяђѓљњќћџўіґєјѕї");
  const std::string upper =
      codePage.convert("ABCDEFGHIJKLMNOPQRSTUVWXYZАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЂЃЉЊЌЋЏЎІҐЄЈЅЇ");
  // The pairs are matched by position, so both strings need one byte per letter in the same order.
  ASSERT_EQ(lower.size(), upper.size());
  // Neither alphabet contains a question mark, so one found here could only come from the
  // conversion and would spoil the pairing.
  ASSERT_EQ(lower.find('?'), std::string::npos);
  for (std::int16_t code = 0; code < 256; ++code) {
    const std::size_t at = lower.find(static_cast<char>(code));
    // Codes outside the lower-case list must come back unchanged, capitals included. The cast
    // matters where char is signed: 0xDF would otherwise read as -33 instead of 223.
    const std::int16_t expected = at == std::string::npos ? code : static_cast<unsigned char>(upper[at]);
    EXPECT_EQ(upperCase1251(code), expected) << "code " << code;
  }
}

TEST(KeyFilters, EachFieldHasItsFilter) {
  const struct {
    const char* field;
    KeyFilter filter;
  } cases[] = {
      {"Text1", filterDigits},  {"Text2", filterDigits},        {"Text3", filterDigits},
      {"Text4", filterDigits},  {"Text5", filterDigits},        {"Text6", filterSignedDigits},
      {"Text7", filterDigits},  {"Text8", filterDigits},        {"Text9", filterNS},
      {"Text10", filterWE},     {"Text11", filterSummerTime},   {"Text12", filterTwilight},
      {"Text13", nullptr},      {"text1", nullptr},             {"", nullptr},
  };
  for (const auto& c : cases) {
    const std::optional<Field> field = fieldNamed(c.field);
    // A name that belongs to no field is compared as a null filter, so these rows need no table of
    // their own. Names are case-sensitive: "text1" finds nothing.
    EXPECT_EQ(field ? fieldFilter(*field) : nullptr, c.filter) << c.field;
  }
}

TEST(KeyFilters, TypedCharacterInUtf8) {
  const struct {
    const char* field;
    const char* typed;
    std::int16_t code;
    const char* shown;
  } cases[] = {
      {"Text9", "s", 'S', "S"},
      {"Text10", "e", 'E', "E"},
      {"Text1", "7", '7', "7"},
      {"Text6", "-", '-', "-"},
      {"Text11", "\b", kBackspace, "\b"},
      {"Text9", "ж", 0, ""},
      {"Text9", "ѕ", 0, ""},              // Cyrillic dze, not a Latin s
      {"Text1", "\xEF\xBC\x95", 0, ""},   // a full-width five, not in the code page
      {"Text1", "?", 0, ""},
      {"Text1", "12", 0, ""},             // several characters at once
      {"Text1", "", 0, ""},
  };
  for (const auto& c : cases) {
    // The field is dereferenced unchecked, so each row must name a real one. A refused character
    // gives code 0 together with an empty text.
    const TypedCharacter typed = filterTypedCharacter(*fieldNamed(c.field), c.typed);
    EXPECT_EQ(typed.code, c.code) << c.field << " \"" << c.typed << "\"";
    EXPECT_EQ(typed.text, c.shown) << c.field << " \"" << c.typed << "\"";
  }
}

TEST(KeyFilters, PastedTextKeepsWhatTheFieldTakesAndFits) {
  // Unsuitable characters are dropped before the cut, so they use up no room: " 2 0\t2 4" still
  // yields the four digits of 2024. The room is the field's limit less the characters kept; with 5
  // kept in a field of two it is none, not a negative number. The literals with \x escapes are
  // split before the 2, which would otherwise be read as another hex digit.
  const struct {
    const char* field;
    const char* pasted;
    std::size_t kept;  // characters of the field's text that stay
    const char* taken;
  } cases[] = {
      {"Text1", "5a7x", 0, "57"},
      {"Text1", "123", 0, "12"},          // cut to the two characters of the day
      {"Text1", "123", 1, "1"},
      {"Text1", "99", 2, ""},             // no room left
      {"Text1", "99", 5, ""},
      {"Text3", " 2 0\t2 4\r\n", 0, "2024"},
      {"Text3", "\b\b2024", 0, "2024"},    // a pasted backspace does not delete
      {"Text5", "1.5", 0, "15"},
      {"Text6", "-12345678901234567890", 3, "-12345678901234567890"},  // the zone has no limit
      {"Text9", "sn", 0, "S"},
      {"Text9", "ѕs", 0, "S"},            // the Cyrillic look-alike is dropped
      {"Text10", "wE", 0, "W"},
      {"Text11", "2", 0, ""},
      {"Text11", "11", 0, "1"},
      {"Text12", "-7", 0, "-7"},
      {"Text12", "-6.5", 0, "-6"},
      {"Text1", "Пятое 5", 0, "5"},
      {"Text1", "1\xEF\xBC\x93" "2", 0, "12"},  // a full-width three between
      {"Text1", "1\xFF" "2", 0, "12"},           // a stray byte between
      {"Text1", "", 0, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(filterPastedText(*fieldNamed(c.field), c.pasted, c.kept), c.taken) << c.field << " \"" << c.pasted << "\" " << c.kept;
}

}  // namespace
}  // namespace sunrise
