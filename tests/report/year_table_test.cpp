#include "report/year_table.h"
#include "report/report_csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "solar/calendar.h"
#include "solar/fixtures.h"

namespace sunrise {
namespace {

using testing::inputOf;
using testing::moscow;
using testing::Typed;

// Every date from year 1 to 2100 comes back from its Julian day, also
// before the Gregorian reform: the rows continue the entered date.
TEST(YearTable, JulianDayBackToTheCalendarDate) {
  const int monthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int year = 1; year <= 2100; ++year) {
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    for (int month = 1; month <= 12; ++month) {
      const int days = monthLengths[month - 1] + (month == 2 && leap ? 1 : 0);
      for (int day = 1; day <= days; ++day) {
        DayResult r;
        calendarJulianDate(static_cast<std::int16_t>(day), static_cast<std::int16_t>(month), year, r);
        const CalendarDate date = calendarDateOfJulianDay(r.julianDate + 0.5);
        ASSERT_EQ(date.day, day) << day << "." << month << "." << year;
        ASSERT_EQ(date.month, month) << day << "." << month << "." << year;
        ASSERT_EQ(date.year, year) << day << "." << month << "." << year;
      }
    }
  }
}

// Counting the dates on gives, day after day, the date of each Julian day,
// from 1 January of the year 0 to 31 December 9999.
TEST(YearTable, TheNextDateIsTheNextJulianDays) {
  double j = 1721060.0;  // 1 January of the year 0
  CalendarDate date = calendarDateOfJulianDay(j);
  ASSERT_EQ(date.day, 1.0);
  ASSERT_EQ(date.month, 1.0);
  ASSERT_EQ(date.year, 0.0);
  for (; j < 5373484.0; j += 1.0) {
    const CalendarDate next = nextCalendarDate(date);
    const CalendarDate want = calendarDateOfJulianDay(j + 1.0);
    ASSERT_TRUE(next.day == want.day && next.month == want.month && next.year == want.year)
        << want.day << "." << want.month << "." << want.year;
    date = next;
  }
  EXPECT_EQ(date.day, 31.0);
  EXPECT_EQ(date.month, 12.0);
  EXPECT_EQ(date.year, 9999.0);
}

TEST(YearTable, Weekdays) {
  EXPECT_EQ(weekdayOfJulianDay(2460311.0), 1);  // Monday 1 January 2024
  EXPECT_EQ(weekdayOfJulianDay(2460316.0), 6);  // Saturday 6 January 2024
  EXPECT_EQ(weekdayOfJulianDay(2460317.0), 0);  // Sunday 7 January 2024
  // Every whole day count of the years 1 to 9999 as the remainder of the
  // division gives it.
  for (double j = 1721426.0; j <= 5373484.0; j += 1.0) {
    ASSERT_EQ(weekdayOfJulianDay(j), static_cast<int>(std::fmod(j + 1.0, 7.0))) << std::fixed << j;
  }
}

struct Table {
  std::vector<YearRow> rows;
  std::vector<std::string> summerTexts;  // the field's text on each row
  std::string summerAfter;
};

Table tableFor(Typed typed) {
  Table table;
  std::string summer = typed.summer;
  computeYearTable(inputOf(typed), summer, {}, [&](const YearRow& row) {
    table.rows.push_back(row);
    table.summerTexts.push_back(row.summerText);
    EXPECT_EQ(row.summerText, summer);  // the field's text as the row left it
  });
  table.summerAfter = summer;
  return table;
}


std::string dateOf(const YearRow& row) {
  return std::to_string(static_cast<int>(row.rowDay)) + "." + std::to_string(static_cast<int>(row.rowMonth)) + "." +
         std::to_string(static_cast<int>(row.rowYear));
}

TEST(YearTable, RowsFromTheStartDateToTheEndOfTheYear) {
  struct Case {
    const char* day;
    const char* month;
    const char* year;
    std::size_t rows;
    const char* first;
    const char* last;
  };
  const Case cases[] = {
      {"31", "12", "2024", 1, "31.12.2024", "31.12.2024"},
      {"1", "1", "2024", 366, "1.1.2024", "31.12.2024"},
      {"1", "1", "2023", 365, "1.1.2023", "31.12.2023"},
      {"1", "3", "2024", 306, "1.3.2024", "31.12.2024"},
      // 1500, 1900 and 2100 are leap by the rule of four but not in the
      // calendar: the table still ends with their 31 December.
      {"1", "1", "1900", 365, "1.1.1900", "31.12.1900"},
      {"25", "2", "1900", 310, "25.2.1900", "31.12.1900"},
      {"1", "1", "2100", 365, "1.1.2100", "31.12.2100"},
      {"1", "1", "1500", 365, "1.1.1500", "31.12.1500"},
      {"0", "1", "1900", 366, "31.12.1899", "31.12.1900"},
      {"1", "3", "1900", 306, "1.3.1900", "31.12.1900"},
      {"10", "10", "1500", 83, "10.10.1500", "31.12.1500"},
      // Rows that all lie after the entered year run their whole count.
      {"40", "12", "2024", 358, "9.1.2025", "1.1.2026"},
      {"5", "13", "2024", 362, "5.1.2025", "1.1.2026"},
      {"40", "12", "2100", 358, "9.1.2101", "1.1.2102"},
      {"5", "14", "2024", 332, "", ""},  // day 401, wrapped into the year once: day 35
      {"5", "25", "2024", 0, "", ""},  // still beyond the last day: no rows
  };
  for (const Case& c : cases) {
    Typed typed = moscow(c.day, c.month);
    typed.year = c.year;
    const Table table = tableFor(typed);
    ASSERT_EQ(table.rows.size(), c.rows) << c.day << "." << c.month << "." << c.year;
    if (std::string(c.first).empty()) continue;
    EXPECT_EQ(dateOf(table.rows.front()), c.first);
    EXPECT_EQ(dateOf(table.rows.back()), c.last);
  }
  const Table leap = tableFor(moscow("1", "1"));
  EXPECT_EQ(dateOf(leap.rows[59]), "29.2.2024");
}

TEST(YearTable, SummerTimeSwitchesOnTheLastSundaysOfMarchAndOctober) {
  // 2022: last Sundays on 27 March and 30 October.
  Typed typed = moscow("1", "1");
  typed.year = "2022";
  typed.summer = "0";
  const Table switching = tableFor(typed);
  for (std::size_t i = 0; i < switching.rows.size(); ++i) {
    const YearRow& row = switching.rows[i];
    const bool summer = (row.rowMonth == 3 && row.rowDay >= 27) || (row.rowMonth > 3 && row.rowMonth < 10) ||
                        (row.rowMonth == 10 && row.rowDay < 30);
    EXPECT_EQ(switching.summerTexts[i], summer ? "1" : "0") << dateOf(row);
  }
  // The summer sunrise is an hour later on the clock.
  EXPECT_EQ(switching.rows[85].day.sunrise.hour - switching.rows[84].day.sunrise.hour, 1.0);  // 27 and 26 March

  // 2018: the last Sunday of March is the 25th, which does not count.
  typed.year = "2018";
  const Table noSpring = tableFor(typed);
  for (std::size_t i = 0; i < noSpring.rows.size(); ++i) EXPECT_EQ(noSpring.summerTexts[i], "0");

  // Started in summer with "1", the text holds until the October Sunday.
  Typed july = moscow("1", "7");
  july.year = "2022";
  july.summer = "1";
  const Table fromJuly = tableFor(july);
  EXPECT_EQ(fromJuly.summerTexts.front(), "1");
  EXPECT_EQ(fromJuly.summerAfter, "0");
}

TEST(YearTable, PolarRowsGoOnComputing) {
  Typed typed{"1", "1", "2024", "78", "13", "N", "15", "39", "E", "1"};
  const Table table = tableFor(typed);
  ASSERT_EQ(table.rows.size(), 366u);
  EXPECT_EQ(table.rows[0].day.kind, DayKind::PolarNight);
  EXPECT_EQ(table.rows[0].day.riseHourAngle, 0.0);
  EXPECT_NE(table.rows[0].day.declination, 0.0);
  EXPECT_EQ(table.rows[172].day.kind, DayKind::PolarDay);
  EXPECT_EQ(table.rows[90].day.kind, DayKind::Normal);
}

TEST(YearTable, DiffersFromTheComputeCommandOnlyByItsRules) {
  const Table table = tableFor(moscow("1", "1"));
  const DayResult& row = table.rows[0].day;
  const DayResult day = testing::dayOf(moscow("1", "1"));
  EXPECT_EQ(row.declinationToday, -23.1);  // rounded to two decimals
  EXPECT_EQ(row.sunrise.hour, day.sunrise.hour);
  EXPECT_EQ(row.sunrise.minute, day.sunrise.minute);
  EXPECT_NE(row.setCosine, day.setCosine);  // the sunrise altitude for sunset
  EXPECT_GE(row.astroPartMinutes, 0.0);
}

// Checks that every row of the place's table comes out as the day of its
// date assembled alone by the table's rules, from the calendar's day counts
// and the row's summer-time text. The day of the year counts on from the
// first row's (by the rule of four, as the table's does: 1 March 1900 is
// its 61st day whatever the calendar says).
void expectEveryRowAssembledAlone(const Typed& place) {
  const ObserverInput start = inputOf(place);
  const Table table = tableFor(place);
  ASSERT_FALSE(table.rows.empty()) << place.day << "." << place.month << "." << place.year;
  DayResult first;
  computeCalendar(start.day, start.month, start.year, first);
  for (std::size_t n = 0; n < table.rows.size(); ++n) {
    const YearRow& row = table.rows[n];
    ObserverInput input = start;
    input.day = static_cast<std::int16_t>(row.rowDay);
    input.month = static_cast<std::int16_t>(row.rowMonth);
    input.year = row.rowYear;
    input.localTimeOffset = start.zone + (row.summerText == "1" ? 1.0 : 0.0);
    DayResult calendar;
    computeCalendar(input.day, input.month, input.year, calendar);
    DayResult alone;
    alone.dayOfYear = static_cast<std::int16_t>(first.dayOfYear + n);
    alone.epochDay = calendar.epochDay;
    alone.epochDayNext = calendar.epochDayNext;
    assembleDay(input, latitudeTrig(input.latitude), kYearTableRules, alone);
    ASSERT_EQ(row.day, alone) << place.latDeg << " " << place.latMin << place.latSide << " " << place.lonDeg << " "
                              << place.lonMin << place.lonSide << " zone " << place.zone << " " << dateOf(row);
  }
}

// Every row comes out as the day of its date assembled alone: the loop's
// Julian day, day counter and offset keep step with the calendar. Polar
// days and nights, a southern place with summer time, a common year and
// the -7 correction are among them.
TEST(YearTable, EveryRowIsTheDayOfItsDateAssembledAlone) {
  const Typed places[] = {
      {"1", "1", "2024", "55", "45", "N", "37", "37", "E", "3"},
      {"1", "1", "2024", "78", "13", "N", "15", "39", "E", "1"},
      {"1", "1", "2024", "35", "0", "S", "18", "0", "E", "2", "1"},
      {"1", "1", "2023", "64", "0", "N", "0", "0", "E", "2", "0", "-7"},
  };
  for (const Typed& place : places) expectEveryRowAssembledAlone(place);
}

// The same over many places, years and start dates drawn at random (with a
// fixed seed, so that a failure comes back): every latitude band from the
// equator to the poles, both hemispheres and sides of Greenwich, zones far
// from the place's own, summer time entered or not, both corrections, and
// tables that start on any day of the year.
TEST(YearTable, RandomPlacesAndYearsAreTheirDaysAssembledAlone) {
  std::mt19937 random(20240101);
  const auto draw = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const char* summers[] = {"", "0", "1"};
  for (int n = 0; n < 300; ++n) {
    Typed place;
    place.day = std::to_string(draw(1, 28));
    place.month = std::to_string(draw(1, 12));
    place.year = std::to_string(draw(1, 3000));
    place.latDeg = std::to_string(draw(0, 89));
    place.latMin = std::to_string(draw(0, 59));
    place.latSide = draw(0, 1) == 0 ? "N" : "S";
    place.lonDeg = std::to_string(draw(0, 179));
    place.lonMin = std::to_string(draw(0, 59));
    place.lonSide = draw(0, 1) == 0 ? "E" : "W";
    place.zone = std::to_string(draw(-12, 12));
    place.summer = summers[draw(0, 2)];
    place.twilight = draw(0, 1) == 0 ? "-6" : "-7";
    expectEveryRowAssembledAlone(place);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace sunrise

namespace sunrise {
namespace {

struct ChosenTable {
  std::vector<YearRow> rows;
  std::string summerAfter;
};

ChosenTable tableWith(const Typed& typed, const SummerSwitch& choice) {
  const SummerPlanOutcome outcome = planSummerTime(choice, inputOf(typed));
  EXPECT_TRUE(outcome.plan) << outcome.refusal;
  ChosenTable table;
  if (!outcome.plan) return table;
  std::string summer = typed.summer;
  computeYearTable(inputOf(typed), summer, {}, [&](const YearRow& row) { table.rows.push_back(row); }, *outcome.plan);
  table.summerAfter = summer;
  return table;
}

int minutesOf(double hour, double minute) { return static_cast<int>(hour * 60.0 + minute); }

// Whether the row's date lies from the first day to the last (day, month).
bool within(const YearRow& row, int fromDay, int fromMonth, int toDay, int toMonth) {
  const int date = static_cast<int>(row.rowMonth) * 100 + static_cast<int>(row.rowDay);
  return date >= fromMonth * 100 + fromDay && date <= toMonth * 100 + toDay;
}

// Compares two tables of the same days: the second's clock an hour later
// on the rows of the period and the same on the others.
void expectAnHourLaterWithin(const ChosenTable& earlier, const ChosenTable& later, int fromDay, int fromMonth,
                             int toDay, int toMonth, bool orOutside = false) {
  ASSERT_EQ(earlier.rows.size(), later.rows.size());
  for (std::size_t i = 0; i < earlier.rows.size(); ++i) {
    const DayResult& a = earlier.rows[i].day;
    const DayResult& b = later.rows[i].day;
    const bool inside = within(earlier.rows[i], fromDay, fromMonth, toDay, toMonth) != orOutside;
    const int shift = inside ? 60 : 0;
    EXPECT_EQ(minutesOf(b.sunrise.hour, b.sunrise.minute) - minutesOf(a.sunrise.hour, a.sunrise.minute), shift)
        << dateOf(earlier.rows[i]);
    EXPECT_EQ(minutesOf(b.sunset.hour, b.sunset.minute) - minutesOf(a.sunset.hour, a.sunset.minute), shift)
        << dateOf(earlier.rows[i]);
    if (!inside) {
      EXPECT_EQ(csvRow(earlier.rows[i], false), csvRow(later.rows[i], false)) << dateOf(earlier.rows[i]);
    }
  }
}

// Moscow 2024 from 1 January: the program's rule puts the rows from 31
// March to 26 October an hour later; without switching, and by Moscow's
// own rules (no summer time since 2011), every row keeps zone 3.
TEST(YearTableSummerChoice, MoscowWithoutSwitchingAndByItsZone) {
  const Typed start = moscow("1", "1");
  const ChosenTable rule = tableWith(start, SummerSwitch::rule());
  const ChosenTable none = tableWith(start, SummerSwitch::none());
  const ChosenTable zone = tableWith(start, SummerSwitch::zone("Europe/Moscow"));
  ASSERT_EQ(none.rows.size(), 366u);
  expectAnHourLaterWithin(none, rule, 31, 3, 26, 10);
  ASSERT_EQ(zone.rows.size(), none.rows.size());
  for (std::size_t i = 0; i < none.rows.size(); ++i) {
    EXPECT_EQ(csvRow(zone.rows[i], false), csvRow(none.rows[i], false));
    EXPECT_EQ(zone.rows[i].summerText, "") << dateOf(zone.rows[i]);
    EXPECT_EQ(none.rows[i].summerText, "") << dateOf(none.rows[i]);
  }
}

// By a zone's rules the field shows the zone's clock from the first row
// on, whatever was entered: summer time typed as "1" for Moscow 2024 (no
// summer time) gives way to an empty field and the zone's own hours.
TEST(YearTableSummerChoice, ZoneRulesOverrideTheEnteredSummerTimeFromTheFirstRow) {
  Typed entered = moscow("1", "1");
  entered.summer = "1";
  const ChosenTable zone = tableWith(entered, SummerSwitch::zone("Europe/Moscow"));
  const ChosenTable none = tableWith(moscow("1", "1"), SummerSwitch::none());
  ASSERT_EQ(zone.rows.size(), none.rows.size());
  for (std::size_t i = 0; i < zone.rows.size(); ++i) {
    EXPECT_EQ(zone.rows[i].summerText, "") << dateOf(zone.rows[i]);
    EXPECT_EQ(csvRow(zone.rows[i], false), csvRow(none.rows[i], false)) << dateOf(zone.rows[i]);
  }
  EXPECT_EQ(zone.summerAfter, "");
}

// Moscow 2010 still switched: its zone's rows keep summer time from 28
// March to 30 October, the last Sundays of the two months.
TEST(YearTableSummerChoice, MoscowIn2010ByItsZone) {
  const Typed start{"1", "1", "2010", "55", "45", "N", "37", "37", "E", "3"};
  const ChosenTable none = tableWith(start, SummerSwitch::none());
  const ChosenTable zone = tableWith(start, SummerSwitch::zone("Europe/Moscow"));
  expectAnHourLaterWithin(none, zone, 28, 3, 30, 10);
  for (const YearRow& row : zone.rows)
    EXPECT_EQ(row.summerText, within(row, 28, 3, 30, 10) ? "1" : "") << dateOf(row);
}

// Sydney 2025, zone 10: summer time to 5 April and from 5 October, shown
// as "1" in the summer-time field; without switching the field stays
// empty and every row keeps zone 10.
TEST(YearTableSummerChoice, SydneyByItsZone) {
  const Typed start{"1", "1", "2025", "33", "52", "S", "151", "13", "E", "10"};
  const ChosenTable none = tableWith(start, SummerSwitch::none());
  const ChosenTable zone = tableWith(start, SummerSwitch::zone("Australia/Sydney"));
  expectAnHourLaterWithin(none, zone, 6, 4, 4, 10, /*orOutside=*/true);
  for (std::size_t i = 0; i < zone.rows.size(); ++i) {
    const bool summer = !within(zone.rows[i], 6, 4, 4, 10);
    EXPECT_EQ(zone.rows[i].summerText, summer ? "1" : "") << dateOf(zone.rows[i]);
    EXPECT_EQ(none.rows[i].summerText, "") << dateOf(none.rows[i]);
  }
  // The program's rule drops summer time on 26 October: its 31 December
  // is an hour early for Sydney's clocks.
  const ChosenTable rule = tableWith(start, SummerSwitch::rule());
  EXPECT_EQ(minutesOf(zone.rows.back().day.sunrise.hour, zone.rows.back().day.sunrise.minute) -
                minutesOf(rule.rows.back().day.sunrise.hour, rule.rows.back().day.sunrise.minute),
            60);
}

// Without switching, summer time entered at the start stays on every row,
// through the program's October switch.
TEST(YearTableSummerChoice, WithoutSwitchingTheEnteredSummerTimeStays) {
  Typed start = moscow("1", "7");
  start.summer = "1";
  const ChosenTable none = tableWith(start, SummerSwitch::none());
  for (const YearRow& row : none.rows) EXPECT_EQ(row.summerText, "1") << dateOf(row);
  EXPECT_EQ(none.summerAfter, "1");
}

}  // namespace
}  // namespace sunrise
