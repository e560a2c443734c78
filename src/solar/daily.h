#pragma once

#include "input/observer_input.h"
#include "solar/day_result.h"
#include "solar/event_times.h"

namespace sunrise {

// Solar position of the day (fills declinationToday, declinationTomorrow,
// declinationRate and the morning Sun riseSun) from the calendar fields of
// result and the observer's longitude.
void computeSolarPosition(const ObserverInput& input, DayResult& result);

// The daily computation after the calendar's leap-year check: Julian date,
// solar position, event times and the kind of day, into result (whose leap
// term and day of the year are already filled).
void computeDayAfterLeapCheck(const ObserverInput& input, DayResult& result,
                              AzimuthSearch search = AzimuthSearch::Fast);

// The whole daily computation for an accepted input, from a fresh result.
DayResult computeDay(const ObserverInput& input, AzimuthSearch search = AzimuthSearch::Fast);

}  // namespace sunrise
