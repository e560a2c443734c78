#pragma once

#include <cstdint>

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

// Solar position of the day (fills declinationToday, declinationTomorrow,
// declinationRate and the morning Sun riseSun) from the calendar fields of
// result and the observer's longitude; the declinations are rounded to two
// decimals first when roundDeclinations says so. Returns the evening Sun,
// which the event times take unless the day is polar.
EventSun computeSolarPosition(const ObserverInput& input, DayResult& result, bool roundDeclinations = false);

// The one place where a day is put together, for the Compute command and
// for every row of the year table: the solar position, the event times and
// the kind of day, by the given rules, into result, whose dayOfYear,
// epochDay and epochDayNext are already filled. latitude is
// latitudeTrig(input.latitude).
void assembleDay(const ObserverInput& input, const LatitudeTrig& latitude, const DayRules& rules,
                 DayResult& result);

// The daily computation of the Compute command after the calendar's
// leap-year check: Julian date, then the day assembled by the Compute
// command's rules, into result (whose leap term and day of the year are
// already filled).
void computeDayAfterLeapCheck(const ObserverInput& input, DayResult& result);

// The whole daily computation for an accepted input, from a fresh result.
DayResult computeDay(const ObserverInput& input);

}  // namespace sunrise
