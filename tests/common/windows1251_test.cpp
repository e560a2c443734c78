#include "common/windows1251.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace sunrise {
namespace {

TEST(Windows1251, EveryAssignedCodeComesBackFromUtf8) {
  Windows1251 codePage;
  for (int code = 1; code < 256; ++code) {
    const std::string one(1, static_cast<char>(code));
    const std::string utf8 = codePage.toUtf8(one);
    if (code == 0x98) {
      EXPECT_EQ(utf8, "") << "the unassigned code is left out";
      continue;
    }
    EXPECT_EQ(codePage.convertKnown(utf8), one) << "code " << code;
    EXPECT_EQ(codePage.convert(utf8), one) << "code " << code;
  }
  EXPECT_EQ(codePage.toUtf8("\xB9 \xC6\xB8\x88"), "№ Жё€");
}

TEST(Windows1251, CharactersThePageLacksAreMarkedOrLeftOut) {
  const struct {
    const char* utf8;
    const char* marked;  // convert
    const char* known;   // convertKnown
  } cases[] = {
      {"Дата ч м", "\xC4\xE0\xF2\xE0 \xF7 \xEC", "\xC4\xE0\xF2\xE0 \xF7 \xEC"},
      {"a\xE4\xB8\xADz", "a?z", "az"},             // a CJK character
      {"1\xEF\xBC\x93" "2", "1?2", "12"},           // a full-width digit three
      {"x\xF0\x9F\x98\x80y", "x?y", "xy"},          // a four-byte character
      {"a\xFFz", "a?z", "az"},                      // a stray byte
      {"5\xE4z", "5?z", "5z"},                      // a sequence cut short keeps the next character
      {"\xD0", "?", ""},                            // and one cut short at the end
      {"a\xC3\xA4z", "a?z", "az"},                  // a Latin letter with a diaeresis: no best fit
      {"a\xC2\x98z", "a?z", "az"},                  // U+0098, whose code the page leaves unassigned
      {"a\xEF\xBB\xBFz", "a?z", "az"},              // a byte order mark
      {"a\xED\xA0\x80z", "a?z", "az"},              // a surrogate written as UTF-8
      {"a\xC0\x80z", "a?z", "az"},                  // an overlong form
  };
  Windows1251 codePage;
  for (const auto& c : cases) {
    EXPECT_EQ(codePage.convert(c.utf8), c.marked) << c.utf8;
    EXPECT_EQ(codePage.convertKnown(c.utf8), c.known) << c.utf8;
  }
}

// Every character of the Basic Multilingual Plane above ASCII: the page's
// 127 come out as their codes, every other one as the marker. A lookup that
// found a character under a neighbour's code, or missed one, shows here.
TEST(Windows1251, EachCharacterOfThePlaneHasItsCodeOrNone) {
  Windows1251 codePage;
  std::map<std::string, std::string> codeOf;
  for (int code = 0x80; code < 256; ++code) {
    const std::string one(1, static_cast<char>(code));
    if (code != 0x98) codeOf[codePage.toUtf8(one)] = one;
  }
  ASSERT_EQ(codeOf.size(), 127u);
  std::size_t wrong = 0;
  for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string utf8;
    if (c < 0x800) {
      utf8 = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    } else {
      utf8 = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
              static_cast<char>(0x80 | (c & 0x3F))};
    }
    const auto known = codeOf.find(utf8);
    const std::string want = known == codeOf.end() ? "?" : known->second;
    if (codePage.convert(utf8) != want && ++wrong <= 5) ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c);
  }
  EXPECT_EQ(wrong, 0u);
}

}  // namespace
}  // namespace sunrise
