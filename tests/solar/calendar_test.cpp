/*
 * Checks the conversion of a calendar date into a leap term, a day of the year, a Julian date and
 * an epoch day. A table pins the full conversion; the other tests call the day-of-year step alone,
 * once to see what it leaves unset and once against the formula over a wide grid. In the table,
 * epochDay equals julianDate less 2451545.5.
 */
#include "solar/calendar.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sunrise {
namespace {

TEST(Calendar, DatesAcrossTheCalendar) {
  struct Case {
    const char* name;
    std::int16_t day, month;
    double year;
    std::int16_t leapTerm, dayOfYear;
    double julianDate, epochDay;
  };
  // 1 Mar 1900 keeps two leap rules apart: day 61 counts a 29 February, while 2415079.5 is 59 days
  // after 1 January. 40 Dec 2023 gives 366 - 2 + 40 - 30 = 374, less 365 is 9.
  const Case cases[] = {
      {"1 Jan 2024", 1, 1, 2024, 1, 1, 2460310.5, 8765},
      {"31 Dec 2023", 31, 12, 2023, 2, 365, 2460309.5, 8764},
      {"31 Dec 2024", 31, 12, 2024, 1, 366, 2460675.5, 9130},
      {"1 Mar 2000", 1, 3, 2000, 1, 61, 2451604.5, 59},
      {"1 Mar 1900 (leap by the plain rule)", 1, 3, 1900, 1, 61, 2415079.5, -36466},
      {"40 Dec 2023 wraps into January", 40, 12, 2023, 2, 9, 2460318.5, 8773},
      {"1 Jan of year 0", 1, 1, 0, 1, 1, 1721059.5, -730486},
      {"1 Jan 2000", 1, 1, 2000, 1, 1, 2451544.5, -1},
  };
  for (const Case& c : cases) {
    DayResult r;
    computeCalendar(c.day, c.month, c.year, r);
    EXPECT_EQ(r.leapTerm, c.leapTerm) << c.name;
    EXPECT_EQ(r.dayOfYear, c.dayOfYear) << c.name;
    EXPECT_EQ(r.julianDate, c.julianDate) << c.name;
    EXPECT_EQ(r.epochDay, c.epochDay) << c.name;
    EXPECT_EQ(r.epochDayNext, c.epochDay + 1) << c.name;
  }
}

TEST(Calendar, DayOfYearAloneLeavesTheJulianDateUntouched) {
  DayResult r;
  calendarDayOfYear(29, 2, 2023, r);
  EXPECT_EQ(r.leapTerm, 2);
  EXPECT_EQ(r.dayOfYear, 60);
  EXPECT_EQ(r.julianDate, 0.0);
}

// The day of the year from the formula as written, with double quotients,
// for every month and day a 16-bit field can hold in the window (and more).
TEST(Calendar, DayOfYearMatchesTheFormulaWithDoubleQuotients) {
  for (double year : {2023.0, 2024.0}) {
    for (int month = -99; month <= 400; ++month) {
      for (int day = -9; day <= 99; ++day) {
        DayResult r;
        calendarDayOfYear(static_cast<std::int16_t>(day), static_cast<std::int16_t>(month), year, r);
        const double k = r.leapTerm;
        const double n = ((std::trunc((275.0 * month) / 9.0) - k * std::trunc((month + 9.0) / 12.0)) + day) - 30.0;
        double expected = std::nearbyint(n);
        // One year at most is taken off, so month 400 stays far above 366, and results below 1 are
        // left as they are.
        if (k == 2 && expected > 365) expected -= 365;
        if (k == 1 && expected > 366) expected -= 366;
        ASSERT_EQ(r.dayOfYear, expected) << day << "." << month << "." << year;
      }
    }
  }
}

}  // namespace
}  // namespace sunrise
