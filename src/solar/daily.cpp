#include "solar/daily.h"

#include "solar/calendar.h"
#include "solar/day_kind.h"
#include "solar/solar_position.h"

namespace sunrise {

void computeSolarPosition(const ObserverInput& input, DayResult& r) {
  r.declinationToday = dailyDeclination(r.epochDay);
  r.declinationTomorrow = dailyDeclination(r.epochDayNext);
  r.declinationRate = declinationRate(r.declinationToday, r.declinationTomorrow);
  r.riseSun = eventSun(6.0, r.dayOfYear, input.longitudeHours);
}

void computeDayAfterLeapCheck(const ObserverInput& input, DayResult& r, AzimuthSearch search) {
  calendarJulianDate(input.day, input.month, input.year, r);
  computeSolarPosition(input, r);
  const EventsOutcome outcome = computeEvents(input, r, search);
  classifyDay(input.latitude, outcome, r);
}

DayResult computeDay(const ObserverInput& input, AzimuthSearch search) {
  DayResult r;
  calendarDayOfYear(input.day, input.month, input.year, r);
  computeDayAfterLeapCheck(input, r, search);
  return r;
}

}  // namespace sunrise
