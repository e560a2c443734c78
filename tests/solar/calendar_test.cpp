#include "solar/calendar.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace sunrise
