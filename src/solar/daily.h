#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "solar/observer_input.h"
#include "solar/day_result.h"
#include "solar/event_times.h"

// A day put together: solar position, event times and the kind of day.
namespace sunrise {

// How a day is computed. The default rules are the Compute command's; the
// year table has its own (kYearTableRules in report/year_table.h).
struct DayRules {
  // The year table rounds the declinations of today and tomorrow to two
  // decimals before the rate per hour is formed from them.
  bool roundDeclinations = false;
  // Sunset altitude, the polar stop, the astronomical part and the terms of
  // the declination at sunrise.
  EventRules events;
  // The Compute command classifies the day fully (day_kind.h); the year
  // table keeps only what the polar tests say: Normal, PolarNight or PolarDay.
  bool classifyFully = true;
};

// The declination model's value for the next day, handed from one day to
// the next by a run of consecutive days: a day's epochDayNext is the next
// day's epochDay, so its declination for tomorrow is, to the bit, the next
// day's declination for today, and need not be computed again.
struct DeclinationCarry {
  bool known = false;
  double tomorrow = 0.0;  // degrees, before any rounding
};

// Solar position of the day (fills declinationToday, declinationTomorrow,
// declinationRate and the morning Sun riseSun) from the calendar fields of
// result and the observer's longitude; the declinations are rounded to two
// decimals first when roundDeclinations says so. Returns the evening Sun,
// which the event times take unless the day is polar. With a carry, today's
// declination is the carried one when it is known, and tomorrow's is left
// in the carry for the next day.
EventSun computeSolarPosition(const ObserverInput& input, DayResult& result, bool roundDeclinations = false,
                              DeclinationCarry* carry = nullptr);

// The one place where a day is put together, for the Compute command and
// for every row of the year table: the solar position, the event times and
// the kind of day, by the given rules, into result, whose dayOfYear,
// epochDay and epochDayNext are already filled. latitude is
// latitudeTrig(input.latitude). A run of consecutive days passes one carry
// through all of them (computeSolarPosition).
void assembleDay(const ObserverInput& input, const LatitudeTrig& latitude, const DayRules& rules,
                 DayResult& result, DeclinationCarry* carry = nullptr);

// assembleDay for a run of consecutive days at one place (each day's
// epochDayNext the next one's epochDay), to the same bits: each day's
// dayOfYear, epochDay and epochDayNext already filled, its zone plus summer
// time (hours) in localTimeOffsets instead of input's, and one carry passed
// through this run and the next. By rules that go on through polar days and
// nights and keep the polar tests' kind (the year table's), each step runs
// for kDaysAtOnce days at a time, so that their independent calls overlap;
// by any others the days are assembled one after the other.
inline constexpr std::size_t kDaysAtOnce = 64;
void assembleDays(const ObserverInput& input, const LatitudeTrig& latitude, const DayRules& rules,
                  std::span<DayResult* const> days, std::span<const double> localTimeOffsets, DeclinationCarry& carry);

// The daily computation of the Compute command after the calendar's
// leap-year check: Julian date, then the day assembled by the Compute
// command's rules, into result (whose leap term and day of the year are
// already filled).
void computeDayAfterLeapCheck(const ObserverInput& input, DayResult& result);

// The whole daily computation for an accepted input, from a fresh result.
DayResult computeDay(const ObserverInput& input);

}  // namespace sunrise
