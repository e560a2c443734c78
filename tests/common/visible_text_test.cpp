#include "common/visible_text.h"

#include <gtest/gtest.h>

#include <string>

namespace sunrise {
namespace {

using namespace std::string_literals;

// What a terminal would act on is written out; what it shows is kept.
TEST(VisibleText, EscapesWhatTheTerminalWouldActOn) {
  struct Case {
    const char* name;
    // A std::string rather than a pointer, so that the case with a NUL byte keeps what follows it;
    // its literal needs the s suffix for the same reason.
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"a title and a cleared screen", "\x1b]0;PWNED\a\x1b[2J", "\\x1b]0;PWNED\\x07\\x1b[2J"},
      {"the NUL byte", "a\0b"s, "a\\x00b"},
      {"tab, line feed, carriage return", "\t\n\r", "\\x09\\x0a\\x0d"},
      {"DEL", "\x7f", "\\x7f"},
      {"the C1 CSI and NEL", "\u009b2J\u0085", "\\u009b2J\\u0085"},
      {"right-to-left override", "txt.\u202eexe", "txt.\\u202eexe"},
      {"every embedding and override", "\u202a\u202b\u202c\u202d", "\\u202a\\u202b\\u202c\\u202d"},
      {"the isolates", "\u2066\u2067\u2068\u2069", "\\u2066\\u2067\\u2068\\u2069"},
      {"the marks", "\u200e\u200f\u061c", "\\u200e\\u200f\\u061c"},
      {"the line and paragraph separators", "\u2028\u2029", "\\u2028\\u2029"},
      {"a stray byte", "1\xff", "1\\xff"},
      {"an overlong full stop", "\xc0\xae", "\\xc0\\xae"},
      {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"a sequence cut short", "\xe2\x80", "\\xe2\\x80"},
      {"a code above U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"a lead byte before a letter", "\xd0z", "\\xd0z"},
      {"Cyrillic, guillemets and a dash", "«Мурманск» — 68°59′", "«Мурманск» — 68°59′"},
      {"a Windows path", "C:\\Sunrise\\1.1.2024.htm", "C:\\Sunrise\\1.1.2024.htm"},
      {"a character beyond the first plane", "\U0001F30D", "\U0001F30D"},
      {"Arabic letters with their own direction", "\u0634\u0645\u0633", "\u0634\u0645\u0633"},
      {"nothing", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(visibleText(c.text), c.shown) << c.name;
}

// A carriage return is escaped even right before a line feed, so "\r\n" becomes "\\x0d\n".
TEST(VisibleText, LinesKeepTheirLineFeedsOnly) {
  EXPECT_EQ(visibleLines("Отчет не записан: /tmp/\x1b[2J\nПричина: нет места.\r\n"),
            "Отчет не записан: /tmp/\\x1b[2J\nПричина: нет места.\\x0d\n");
  EXPECT_EQ(visibleLines("\u202e\n"), "\\u202e\n");
}

}  // namespace
}  // namespace sunrise
