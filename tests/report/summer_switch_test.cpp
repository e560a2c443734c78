/*
 * Checks that a summer time choice survives being written as text and read back, that malformed
 * texts are refused, and how each kind of choice is worded in a title.
 */
#include "report/summer_switch.h"
#include "report/year_chart.h"

#include <gtest/gtest.h>

namespace sunrise {
namespace {

TEST(SummerSwitch, TextsReadBackAsTheirChoice) {
  for (const SummerSwitch& choice : {SummerSwitch::rule(), SummerSwitch::none(), SummerSwitch::zone("Europe/Moscow"),
                                     SummerSwitch::zone("America/Argentina/Buenos_Aires"),
                                     SummerSwitch::zone("Etc/GMT-10")}) {
    const std::string text = summerSwitchText(choice);
    EXPECT_EQ(parseSummerSwitch(text), choice) << text;
  }
  EXPECT_EQ(summerSwitchText(SummerSwitch::zone("Australia/Sydney")), "tz:Australia/Sydney");
}

TEST(SummerSwitch, OtherTextsAreNoChoice) {
  // Matching is exact in case and spacing. A zone name starts with a letter and has no empty,
  // dotted or fourth part, so a/b/c/d fails where America/Argentina/Buenos_Aires above passes.
  for (const char* text : {"", "Rule", "rule ", "NONE", "tz:", "tz", "Europe/Moscow", "tz: Europe/Moscow",
                           "tz:../../etc/passwd", "tz:/etc/passwd", "tz:Europe//Moscow", "tz:Europe/", "tz:Europe/.",
                           "tz:Europe\\Moscow", "tz:C:/Windows", "tz:Europe/Moscow\n", "tz:1Europe", "tz:a/b/c/d",
                           "tz:Европа/Москва", "tz:posix/Europe/Moscow", "tz:right/Europe/London",
                           "tz:zone.tab"}) {
    EXPECT_FALSE(parseSummerSwitch(text).has_value()) << '"' << text << '"';
  }
  // The longest name allowed is 64 characters, and it needs no slash.
  EXPECT_TRUE(zoneNameWellFormed(std::string(64, 'A')));
  EXPECT_FALSE(zoneNameWellFormed(std::string(65, 'A')));
}

TEST(SummerSwitch, DescriptionsForATitle) {
  // The rule's wording comes from the text table.
  EXPECT_EQ(summerSwitchDescription(SummerSwitch::rule()), text(Text::summerByRule));
  EXPECT_EQ(summerSwitchDescription(SummerSwitch::none()), "не переводить");
  EXPECT_EQ(summerSwitchDescription(SummerSwitch::zone("Europe/Moscow")), "по поясу места Europe/Moscow");
}

}  // namespace
}  // namespace sunrise
