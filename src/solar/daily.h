#pragma once

#include <cstdint>

#include "solar/observer_input.h"
#include "solar/day_result.h"
#include "solar/event_times.h"

namespace sunrise {

// Solar position of the day (fills declinationToday, declinationTomorrow,
// declinationRate and the morning Sun riseSun) from the calendar fields of
// result and the observer's longitude. Returns the evening Sun, which the
// event times take unless the day is polar.
EventSun computeSolarPosition(const ObserverInput& input, DayResult& result);

// The daily computation after the calendar's leap-year check: Julian date,
// solar position, event times and the kind of day, into result (whose leap
// term and day of the year are already filled).
void computeDayAfterLeapCheck(const ObserverInput& input, DayResult& result);

// The whole daily computation for an accepted input, from a fresh result.
DayResult computeDay(const ObserverInput& input);

// Consecutive days at one place, each computed exactly as computeDay
// computes it, sharing what such days have in common: the latitude's sine
// and cosine, and the declination of one day's tomorrow, which is the next
// day's today.
class DailySeries {
 public:
  explicit DailySeries(const ObserverInput& place);

  // The day of the place's year given by day and month.
  DayResult compute(std::int16_t day, std::int16_t month);

 private:
  ObserverInput place_;
  LatitudeTrig latitude_;
  bool havePrevious_ = false;
  double previousEpochDayNext_ = 0.0;
  double previousDeclinationTomorrow_ = 0.0;
};

}  // namespace sunrise
