#include "report/zone_rules.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include <date/date.h>

#include "report/summer_plan.h"
#include "report/tzif.h"
#include "report/zone_clock_printer.h"
#include "solar/fixtures.h"

namespace sunrise {
namespace {

// Seconds of Universal Time since 1970 at the date and time.
std::int64_t ut(int year, unsigned month, unsigned day, int hour, int minute = 0, int second = 0) {
  // The date gives whole days since 1970 and the time of day is added in seconds, so the arguments
  // must already be Universal Time, not the zone's local time.
  const date::sys_days d{date::year{year} / date::month{month} / date::day{day}};
  return std::chrono::duration_cast<std::chrono::seconds>(d.time_since_epoch()).count() + hour * 3600 + minute * 60 +
         second;
}

std::string zoneFileBytes(const std::string& name) {
  // Binary mode keeps the bytes exact, which the fixed offsets in the damage cases depend on. A
  // file that cannot be opened gives an empty string, caught by the size check in the test.
  std::ifstream in(zoneFolder() + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One moment with the clock expected on each side of it. Equal sides state that nothing switches
// then, as in Moscow's 2024 rows.
struct SwitchCase {
  const char* zone;
  std::int64_t moment;  // the switch, Universal Time
  int hoursBefore;      // the offset up to the second before it
  bool summerBefore;
  int hoursAfter;       // from it on
  bool summerAfter;
};

// The switches of four zones, each seen one second before and at its
// moment: Moscow's last summer times and its permanent clocks after them,
// Sydney's southern summer, New York's and London's. All of them lie in the
// past, which later zone data keeps as it was; the years the data's rules
// foresee are tested on zone files the tests compile (compiled_zones_test).
TEST(ZoneRules, ClocksAroundTheSwitches) {
  const SwitchCase cases[] = {
      {"Europe/Moscow", ut(2010, 3, 27, 23), 3, false, 4, true},   // 28 March 2010, 2:00
      {"Europe/Moscow", ut(2010, 10, 30, 23), 4, true, 3, false},  // 31 October 2010, 3:00
      {"Europe/Moscow", ut(2011, 3, 26, 23), 3, false, 4, false},  // on to +4 as standard time
      {"Europe/Moscow", ut(2014, 10, 25, 22), 4, false, 3, false}, // back to +3 for good
      {"Europe/Moscow", ut(2024, 3, 30, 23), 3, false, 3, false},  // no switch in 2024
      {"Europe/Moscow", ut(2024, 10, 26, 23), 3, false, 3, false},
      {"Australia/Sydney", ut(2025, 4, 5, 16), 11, true, 10, false},  // 6 April 2025, 3:00
      {"Australia/Sydney", ut(2025, 10, 4, 16), 10, false, 11, true}, // 5 October 2025, 2:00
      {"America/New_York", ut(2025, 3, 9, 7), -5, false, -4, true},   // 9 March 2025, 2:00
      {"America/New_York", ut(2025, 11, 2, 6), -4, true, -5, false},  // 2 November 2025, 2:00
      {"Europe/London", ut(2025, 3, 30, 1), 0, false, 1, true},
      {"Europe/London", ut(2025, 10, 26, 1), 1, true, 0, false},
  };
  for (const SwitchCase& c : cases) {
    const ZoneLookup found = findZone(c.zone);
    ASSERT_TRUE(found.rules) << c.zone << ": " << found.message;
    const ZoneClock before = found.rules->at(c.moment - 1);
    const ZoneClock after = found.rules->at(c.moment);
    const std::string where = std::string(c.zone) + " at " + std::to_string(c.moment);
    EXPECT_EQ(before, (ZoneClock{c.hoursBefore * 3600, c.summerBefore})) << where << ", a second before";
    EXPECT_EQ(after, (ZoneClock{c.hoursAfter * 3600, c.summerAfter})) << where;
  }
}

TEST(ZoneRules, UnknownAndMisspeltNamesAreNotFound) {
  // The names cover wrong spelling, wrong letter case, a folder, files that are not zones, a path
  // leading out of the folder and the posix and right subfolders. The message must repeat each
  // name exactly as given.
  for (const char* name : {"Europe/Mscow", "europe/moscow", "EUROPE/MOSCOW", "Europe", "zone.tab", "../etc/passwd",
                           "posix/Europe/Moscow", "right/Europe/Moscow", "leapseconds", "SECURITY"}) {
    const ZoneLookup found = findZone(name);
    EXPECT_FALSE(found.rules) << name;
    EXPECT_EQ(found.message, "Часовой пояс " + std::string(name) + " не найден!") << name;
  }
  EXPECT_FALSE(findZoneIn("", "Europe/Moscow").rules);
  // Valid names are not all of the form area and city: one has a sign and digits, the other three
  // parts and an underscore.
  EXPECT_TRUE(findZone("Etc/GMT-10").rules);
  EXPECT_TRUE(findZone("America/Argentina/Buenos_Aires").rules);
}

// A zone file whose bytes do not hold together is refused whole.
TEST(Tzif, DamagedFilesAreRefused) {
  const std::string good = zoneFileBytes("Europe/London");
  ASSERT_GT(good.size(), 100u);
  ASSERT_TRUE(TzifZone::parse(good).has_value());

  // The search starts at 4 to pass the magic of the first header; the next match begins the header
  // of the 64-bit data.
  const std::size_t secondHeader = good.find("TZif", 4);
  ASSERT_NE(secondHeader, std::string::npos);
  // Overwrites bytes in a copy without changing its length, so everything after the patched field
  // stays where it was.
  const auto patched = [&](std::size_t at, const std::string& bytes) {
    std::string damaged = good;
    damaged.replace(at, bytes.size(), bytes);
    return damaged;
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  // In a 44-byte header the leap second count is at 28, the type count at 36, and the data,
  // starting with the transition times, follows at 44. Eight bytes of 0x7f make the first
  // transition later than the ones after it. Strings with zero bytes carry an explicit length,
  // since a literal would otherwise end at the first zero.
  const Case cases[] = {
      {"empty", ""},
      {"the header alone", good.substr(0, 44)},
      {"cut in the 64-bit data", good.substr(0, secondHeader + 100)},
      {"cut before the footer's end", good.substr(0, good.size() - 1)},
      {"bytes after the footer", good + "x"},
      {"another magic", patched(0, "TZiF")},
      {"version 1 only", patched(4, std::string(1, '\0'))},
      {"versions differ", patched(secondHeader + 4, "3")},
      {"leap seconds counted", patched(secondHeader + 28, std::string("\x00\x00\x00\x01", 4))},
      {"no types", patched(secondHeader + 36, std::string("\x00\x00\x00\x00", 4))},
      {"transitions out of order", patched(secondHeader + 44, std::string(8, '\x7f'))},
      {"a footer rule that is not one", good.substr(0, good.rfind('\n', good.size() - 2)) + "\nGMT0BST\n"},
      {"a footer of two lines", good.substr(0, good.size() - 1) + "\nX\n"},
  };
  for (const Case& c : cases) EXPECT_FALSE(TzifZone::parse(c.bytes).has_value()) << c.what;
}

// Offsets in these rules count westward, so EST5 is -5 hours and <+10>-10 is +10. Summer time is
// an hour ahead unless given, and a switch without a time happens at 2:00 on the clock in force
// before it.
TEST(Tzif, FooterRules) {
  struct Case {
    const char* rule;
    std::int64_t moment;
    ZoneClock clock;
  };
  // Nuuk's /-1 on Sunday 25 March 2040 means Saturday 23:00 at -2, which is 1:00 UT on Sunday. In
  // the all-year rule, hour 25 of 31 December at -4 is 5:00 UT on 1 January, just where the next
  // year's summer starts at 0:00 and -5, so no gap opens. J60 is 1 March in every year, while day
  // 59 counted from 0 is 29 February in a leap year.
  const Case cases[] = {
      {"EST5EDT,M3.2.0,M11.1.0", ut(2030, 3, 10, 6, 59, 59), {-5 * 3600, false}},
      {"EST5EDT,M3.2.0,M11.1.0", ut(2030, 3, 10, 7), {-4 * 3600, true}},
      // Lord Howe: half an hour of summer time, switched at 2:00 standard
      // and 2:00 summer time.
      {"<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", ut(2040, 10, 6, 15, 29, 59), {37800, false}},
      {"<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", ut(2040, 10, 6, 15, 30), {39600, true}},
      {"<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", ut(2040, 3, 31, 14, 59, 59), {39600, true}},
      {"<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", ut(2040, 3, 31, 15), {37800, false}},
      // Nuuk: switches at hours below zero, on the last Sundays.
      {"<-02>2<-01>,M3.5.0/-1,M10.5.0/0", ut(2040, 3, 25, 0, 59, 59), {-7200, false}},
      {"<-02>2<-01>,M3.5.0/-1,M10.5.0/0", ut(2040, 3, 25, 1), {-3600, true}},
      // Summer time all year, as the format writes it.
      {"EST5EDT4,0/0,J365/25", ut(2040, 1, 1, 0), {-4 * 3600, true}},
      {"EST5EDT4,0/0,J365/25", ut(2040, 12, 31, 23), {-4 * 3600, true}},
      // Days counted without 29 February, and from 0 with it.
      {"AAA0BBB,J60/0,J61/0", ut(2040, 3, 1, 0), {3600, true}},
      {"AAA0BBB,J60/0,J61/0", ut(2040, 2, 29, 12), {0, false}},
      {"AAA0BBB,59/0,60/0", ut(2040, 2, 29, 0), {3600, true}},
      {"<+10>-10", ut(2040, 7, 1, 0), {36000, false}},
  };
  for (const Case& c : cases) {
    const std::optional<PosixZoneRule> rule = parsePosixZoneRule(c.rule);
    ASSERT_TRUE(rule.has_value()) << c.rule;
    EXPECT_EQ(rule->at(c.moment), c.clock) << c.rule << " at " << c.moment;
  }
  // Several texts sit just past a limit: month 13, week 6, weekday 7, J0 where J days start at 1,
  // day 366 where the other count ends at 365, and hour 168 where 167 is the largest. Others have
  // names under three characters, a summer name without its dates, or something left over at the
  // end.
  for (const char* text : {"", "GMT", "GM0", "EST5EDT", "EST5EDT,M3.2.0", "EST5EDT,M13.2.0,M11.1.0",
                           "EST5EDT,M3.6.0,M11.1.0", "EST5EDT,M3.2.7,M11.1.0", "EST5EDT,J0,J100", "EST5EDT,366,1",
                           "EST25", "EST5:60", "EST5EDT,M3.2.0/168,M11.1.0", "<+10-10", "<+1>-1", "EST5EDT,M3.2.0,M11.1.0x",
                           "EST5 EDT,M3.2.0,M11.1.0", "EST5EDT,M3.2.0,M11.1.0/2000"}) {
    EXPECT_FALSE(parsePosixZoneRule(text).has_value()) << '"' << text << '"';
  }
}

TEST(SummerPlan, AZoneMustKeepTheZoneFieldsStandardTime) {
  struct Case {
    testing::Typed typed;
    const char* zone;
    std::string refusal;  // empty: accepted
  };
  // The typed zone is compared with standard time, not with the clock on the starting day: Sydney
  // shows +11 on 1 December 2025, yet 10 is accepted. The last row expects the lookup's own
  // message to come through as the refusal.
  const Case cases[] = {
      {testing::moscow("1", "1"), "Europe/Moscow", ""},
      {{"1", "1", "2025", "33", "52", "S", "151", "13", "E", "9"}, "Australia/Sydney",
       "Поясное время Australia/Sydney на 1.1.2025 — пояс 10, а введен пояс 9!"},
      // In summer time from the start: the standard time is found before it.
      {{"1", "12", "2025", "33", "52", "S", "151", "13", "E", "10"}, "Australia/Sydney", ""},
      {{"1", "7", "2025", "40", "43", "N", "74", "0", "W", "-5"}, "America/New_York", ""},
      // Moscow's standard time was an hour more from 2011 to 2014.
      {{"1", "1", "2012", "55", "45", "N", "37", "37", "E", "3"}, "Europe/Moscow",
       "Поясное время Europe/Moscow на 1.1.2012 — пояс 4, а введен пояс 3!"},
      {{"1", "1", "2024", "19", "4", "N", "72", "53", "E", "5"}, "Asia/Kolkata",
       "Поясное время Asia/Kolkata на 1.1.2024 — пояс 5:30, а введен пояс 5!"},
      {testing::moscow("1", "1"), "Europe/Mscow", "Часовой пояс Europe/Mscow не найден!"},
  };
  for (const Case& c : cases) {
    const SummerPlanOutcome outcome = planSummerTime(SummerSwitch::zone(c.zone), testing::inputOf(c.typed));
    EXPECT_EQ(outcome.refusal, c.refusal) << c.zone;
    // A plan must be present exactly when the refusal is empty, so an outcome with both or neither
    // fails.
    EXPECT_EQ(outcome.plan.has_value(), c.refusal.empty()) << c.zone;
  }
  EXPECT_TRUE(planSummerTime(SummerSwitch::rule(), testing::inputOf(testing::moscow("1", "1"))).plan);
}

// Minutes and seconds appear only when they are not zero, and the sign is written once in front:
// -12600 is -(3 × 3600 + 30 × 60), hence -3:30, and 9017 is 2 × 3600 + 30 × 60 + 17.
TEST(SummerPlan, OffsetTexts) {
  EXPECT_EQ(zoneOffsetText(36000), "10");
  EXPECT_EQ(zoneOffsetText(-18000), "-5");
  EXPECT_EQ(zoneOffsetText(0), "0");
  EXPECT_EQ(zoneOffsetText(19800), "5:30");
  EXPECT_EQ(zoneOffsetText(-12600), "-3:30");
  EXPECT_EQ(zoneOffsetText(9017), "2:30:17");
}

}  // namespace
}  // namespace sunrise
