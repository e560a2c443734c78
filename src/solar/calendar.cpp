#include "solar/calendar.h"

#include "common/constants.h"
#include "common/numeric.h"

namespace sunrise {

SUNRISE_ROUNDING_CLONES
void calendarDayOfYear(std::int16_t day, std::int16_t month, double year, DayResult& result) {
  const double q = year / 4.0;
  const double f = q - trunc(q);
  result.leapTerm = f == 0.0 ? 1 : 2;

  // 275 M and M + 9 are whole numbers (with a 16-bit month they stay far
  // inside int). The integral part of a whole number divided by 9 or 12 is
  // the integer quotient: the double quotient of a non-multiple lies at
  // least a ninth away from the next whole number, far beyond its rounding.
  // Only the sign of a zero quotient could differ, and the day number is a
  // 16-bit integer, which has none.
  const int m275 = 275 * month;
  const int m9 = month + 9;
  const double n = ((static_cast<double>(m275 / 9) - result.leapTerm * static_cast<double>(m9 / 12)) + day) - 30.0;
  if (const auto dayOfYear = toInt16(n)) result.dayOfYear = *dayOfYear;

  if (result.leapTerm == 2) {
    if (result.dayOfYear > 365) result.dayOfYear = static_cast<std::int16_t>(result.dayOfYear - 365);
  } else if (result.dayOfYear > 366) {
    result.dayOfYear = static_cast<std::int16_t>(result.dayOfYear - 366);
  }
}

SUNRISE_ROUNDING_CLONES
void calendarJulianDate(std::int16_t day, std::int16_t month, double year, DayResult& result) {
  int m = month;
  double y = year;
  if (m <= 2) {
    m += 12;
    y -= 1.0;
  }
  const double a = floor(y / 100.0);
  const double b = floor(a / 4.0);
  const double c = floor(30.6001 * static_cast<double>(m + 1));
  const double e = floor(365.25 * y);
  result.julianDate = ((((1720996.5 + e) - a) + b) + c) + day;

  const double j = result.julianDate - 0.5;
  result.epochDay = j - kJ2000;
  result.epochDayNext = (j + 1.0) - kJ2000;
}

void computeCalendar(std::int16_t day, std::int16_t month, double year, DayResult& result) {
  calendarDayOfYear(day, month, year, result);
  calendarJulianDate(day, month, year, result);
}

}  // namespace sunrise
