#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/constants.h"
#include "report/summer_plan.h"
#include "solar/daily.h"
#include "solar/day_result.h"
#include "solar/observer_input.h"

// The year table: one row for every day from the entered date to the end
// of its year, each day assembled as the Compute command's is (assembleDay)
// but by the table's own rules, with summer time switched on the last
// Sundays of March and October.
namespace sunrise {

// The year table's rules for its days: the declinations of today and
// tomorrow rounded to two decimals, the sunrise altitude (50.3') for sunset
// too, every day computed through polar days and nights, no negative
// astronomical part, the declination at sunrise from the rounded terms as
// they are, and a kind from the polar tests alone.
inline constexpr DayRules kYearTableRules{
    .roundDeclinations = true,
    .events =
        {
            .sinSetDepression = kSinRiseAltitude,
            .stopAtPolarTests = false,
            .clampAstroPart = true,
            .roundTermsOfDeclination = false,
        },
    .classifyFully = false,
};

struct YearRow {
  DayResult day;  // kind is Normal, PolarNight or PolarDay
  double rowDay = 0.0;
  double rowMonth = 0.0;
  double rowYear = 0.0;
  std::string summerText;  // the summer-time field's text for this row
};

struct CalendarDate {
  double day = 0.0;
  double month = 0.0;
  double year = 0.0;
};

// Calendar date of the Julian day J (a whole number, the day's noon) in the
// proleptic Gregorian calendar, by the conversion of Meeus (Astronomical
// Algorithms, ch. 7) with the Gregorian correction applied to every date,
// as the Julian date of the calendar module does.
CalendarDate calendarDateOfJulianDay(double j);

// The calendar date after the given one in the proleptic Gregorian
// calendar, by whole numbers: the date calendarDateOfJulianDay gives for the
// next Julian day. Only for a date wholeDatesCountOn holds.
CalendarDate nextCalendarDate(const CalendarDate& date);

// Whether the dates after DATE (one of calendarDateOfJulianDay) can be
// counted on by whole numbers: a month and day of the calendar in a year
// whose Julian days the conversion holds to the day. Far beyond the years
// of any navigator, the conversion's own rounding makes what it makes of
// each day, and each row's date is converted from its Julian day instead.
bool wholeDatesCountOn(const CalendarDate& date);

// Weekday of the Julian day J (noon): 0 for Sunday, 1 for Monday, ... 6.
int weekdayOfJulianDay(double j);

// The summer-time switch of the row's date: "1" on a Sunday after the 25th
// of March, "0" on a Sunday after the 25th of October, otherwise the text as
// it was.
void switchSummerTime(const CalendarDate& date, int weekday, std::string& summerText);

// Computes the rows for the accepted input. summerText is the text of the
// summer-time field: read every day for the row's offset (zone plus its
// value) and switched on the switching days, by the program's rule unless
// summer says otherwise. Without switching it keeps what was entered on
// every row. By a zone's rules each row keeps the zone's offset from
// Universal Time at noon of its day (zone time of the zone field), and the
// field shows that offset's hours beyond the zone field: empty where they
// are none, "1" in the zone's summer time. The rows are computed a few
// dozen days at a time and then handed on one by one: beforeEachDay runs
// before each row is handed on (the window lets its events run there),
// then onRow receives it, with summerText as that row left it. The rows
// run from the input's day of the year to the year's last day (366 in a
// leap year by the plain rule of four), and stop after the row of 31
// December of the entered year when that comes first (1900, 2100); a start
// day beyond the last gives no rows.
// Start dates whose rows fall after the entered year (a month of 13, a
// 40th of December) run their whole count.
void computeYearTable(const ObserverInput& input, std::string& summerText,
                      const std::function<void()>& beforeEachDay,
                      const std::function<void(const YearRow&)>& onRow, const SummerPlan& summer = {});

// The same table a row at a time, for a caller that writes one row per
// event of its own: the whole table is computed when it is made (a year
// takes a fraction of a millisecond), then next() gives each row in turn,
// as computeYearTable hands them to onRow, and nothing once the table is
// complete.
class YearTable {
 public:
  YearTable(const ObserverInput& input, std::string summerText, const SummerPlan& summer = {});

  const YearRow* next();
  bool complete() const { return next_ >= rows_.size(); }
  // The summer-time field's text as the rows so far have left it.
  const std::string& summerText() const { return summerText_; }

 private:
  std::vector<YearRow> rows_;
  std::size_t next_ = 0;
  std::string summerText_;
};

}  // namespace sunrise
