#include "common/user_locale.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace sunrise {
namespace {

// The separator follows the locale's own rules, whether or not the C
// library has the locale installed.
TEST(UserLocale, DecimalSeparatorOfALocaleName) {
  const struct {
    const char* locale;
    const char* separator;
  } cases[] = {
      {"ru_RU.UTF-8", ","}, {"ru_RU", ","},          {"de_DE@euro", ","}, {"uk_UA.KOI8-U", ","},
      {"en_US.UTF-8", "."}, {"en_GB", "."},          {"C", "."},          {"C.UTF-8", "."},
      {"POSIX", "."},       {"", "."},               {"xx_YY", "."},      {"ja_JP.eucJP", "."},
  };
  for (const auto& c : cases) EXPECT_EQ(decimalSeparatorOfLocale(c.locale), c.separator) << c.locale;
}

#ifndef _WIN32
// The environment names the locale on POSIX systems; Windows has its
// regional setting instead.
TEST(UserLocale, TheNumericLocaleByTheEnvironmentsPrecedence) {
  const struct {
    const char* all;
    const char* numeric;
    const char* lang;
    const char* chosen;
  } cases[] = {
      {"ru_RU.UTF-8", "en_US.UTF-8", "en_US.UTF-8", "ru_RU.UTF-8"},
      {"", "ru_RU.UTF-8", "en_US.UTF-8", "ru_RU.UTF-8"},
      {"", "", "ru_RU.UTF-8", "ru_RU.UTF-8"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    ::setenv("LC_ALL", c.all, 1);
    ::setenv("LC_NUMERIC", c.numeric, 1);
    ::setenv("LANG", c.lang, 1);
    EXPECT_EQ(numericLocaleName(), c.chosen);
  }
  ::setenv("LC_ALL", "", 1);
  ::setenv("LANG", "ru_RU.UTF-8", 1);
  EXPECT_EQ(userDecimalSeparator(), ",");
}
#endif

}  // namespace
}  // namespace sunrise
