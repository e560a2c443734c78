#pragma once

#include <cstdint>

#include "solar/day_result.h"

// Calendar quantities of one date: leap term, day of the year and Julian date.
namespace sunrise {

// Leap term and day of the year (fills leapTerm and dayOfYear).
// day, month: as read from the fields; year: as typed (double).
// A year divisible by four is a leap year (leapTerm 1), with no century
// exception; every other year is common (leapTerm 2). The day of the year is
// the Almanac for Computers formula
//   N = trunc(275 M / 9) - K trunc((M + 9) / 12) + D - 30,
// with a day number beyond the year's end wrapped into its start once.
void calendarDayOfYear(std::int16_t day, std::int16_t month, double year, DayResult& result);

// Julian date of 0 h UT of the date in the proleptic Gregorian calendar
// (Meeus, Astronomical Algorithms, ch. 7), and the day counts from J2000.0
// (fills julianDate, epochDay, epochDayNext). Runs after calendarDayOfYear
// and the leap-year check of February 29.
void calendarJulianDate(std::int16_t day, std::int16_t month, double year, DayResult& result);

// Both halves in order, for callers that need no check between them.
void computeCalendar(std::int16_t day, std::int16_t month, double year, DayResult& result);

}  // namespace sunrise
