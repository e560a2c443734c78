#include "solar/calendar.h"

#include "common/constants.h"
#include "common/numeric.h"

namespace sunrise {

void calendarDayOfYear(std::int16_t day, std::int16_t month, double year, DayResult& result) {
  const double q = year / 4.0;
  const double f = q - trunc(q);
  result.leapTerm = f == 0.0 ? 1 : 2;

  // 275*M and M+9 are 16-bit sums in the original formula; with a 16-bit
  // month they cannot leave the int range used here.
  const int m275 = 275 * month;
  const int m9 = month + 9;
  const double n = ((trunc(m275 / 9.0) - result.leapTerm * trunc(m9 / 12.0)) + day) - 30.0;
  if (const auto dayOfYear = toInt16(n)) result.dayOfYear = *dayOfYear;

  if (result.leapTerm == 2) {
    if (result.dayOfYear > 365) result.dayOfYear = static_cast<std::int16_t>(result.dayOfYear - 365);
  } else if (result.dayOfYear > 366) {
    result.dayOfYear = static_cast<std::int16_t>(result.dayOfYear - 366);
  }
}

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
