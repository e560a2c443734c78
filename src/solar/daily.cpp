#include "solar/daily.h"

#include "solar/calendar.h"
#include "solar/day_kind.h"
#include "solar/solar_position.h"

namespace sunrise {

EventSun computeSolarPosition(const ObserverInput& input, DayResult& r) {
  // The Suns of the events come first: every time of the day waits for
  // them, while the declinations are needed only at the end, for the
  // declination at sunrise.
  const auto [morning, evening] = eventSuns<2>({6.0, 18.0}, r.dayOfYear, input.longitudeHours);
  r.riseSun = morning;
  const auto [today, tomorrow] = dailyDeclinations<2>({r.epochDay, r.epochDayNext});
  r.declinationToday = today;
  r.declinationTomorrow = tomorrow;
  r.declinationRate = declinationRate(r.declinationToday, r.declinationTomorrow);
  return evening;
}

void computeDayAfterLeapCheck(const ObserverInput& input, DayResult& r) {
  const LatitudeTrig latitude = latitudeTrig(input.latitude);
  calendarJulianDate(input.day, input.month, input.year, r);
  const EventSun evening = computeSolarPosition(input, r);
  const EventsOutcome outcome = computeEvents(input, latitude, evening, r);
  classifyDay(input.latitude, outcome, r);
}

DayResult computeDay(const ObserverInput& input) {
  DayResult r;
  calendarDayOfYear(input.day, input.month, input.year, r);
  computeDayAfterLeapCheck(input, r);
  return r;
}

DailySeries::DailySeries(const ObserverInput& place)
    : place_(place), latitude_(latitudeTrig(place.latitude)) {}

DayResult DailySeries::compute(std::int16_t day, std::int16_t month) {
  ObserverInput input = place_;
  input.day = day;
  input.month = month;
  DayResult r;
  computeCalendar(day, month, input.year, r);
  const auto [morning, evening] = eventSuns<2>({6.0, 18.0}, r.dayOfYear, input.longitudeHours);
  r.riseSun = morning;
  // The same day count gives the same declination, to the last bit.
  r.declinationToday = havePrevious_ && previousEpochDayNext_ == r.epochDay ? previousDeclinationTomorrow_
                                                                           : dailyDeclination(r.epochDay);
  r.declinationTomorrow = dailyDeclination(r.epochDayNext);
  r.declinationRate = declinationRate(r.declinationToday, r.declinationTomorrow);
  const EventsOutcome outcome = computeEvents(input, latitude_, evening, r);
  classifyDay(input.latitude, outcome, r);

  havePrevious_ = true;
  previousEpochDayNext_ = r.epochDayNext;
  previousDeclinationTomorrow_ = r.declinationTomorrow;
  return r;
}

}  // namespace sunrise
