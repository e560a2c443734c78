/*
 * Puts one day together by running the steps in the order their data needs: calendar fields, the
 * two Suns and the declinations, the event times, then the kind. The steps share one DayResult and
 * read what earlier ones left there. The evening Sun travels outside it, as a return value, so a
 * stop at the polar tests leaves setSun untouched.
 */
#include "solar/daily.h"

#include "common/numeric.h"
#include "solar/calendar.h"
#include "solar/day_kind.h"
#include "solar/solar_position.h"

namespace sunrise {

EventSun computeSolarPosition(const ObserverInput& input, DayResult& r, bool roundDeclinations,
                              DeclinationCarry* carry) {
  // The Suns of the events come first: every time of the day waits for
  // them, while the declinations are needed only at the end, for the
  // declination at sunrise.
  const auto [morning, evening] = eventSuns<2>({6.0, 18.0}, r.dayOfYear, input.longitudeHours);
  r.riseSun = morning;
  double today = 0.0;
  double tomorrow = 0.0;
  // Nothing here compares the carried value with epochDay, so a caller that skips a day must start
  // with a fresh carry.
  if (carry != nullptr && carry->known) {
    today = carry->tomorrow;
    tomorrow = dailyDeclinations<1>({r.epochDayNext})[0];
  } else {
    const auto both = dailyDeclinations<2>({r.epochDay, r.epochDayNext});
    today = both[0];
    tomorrow = both[1];
  }
  if (carry != nullptr) *carry = {.known = true, .tomorrow = tomorrow};
  r.declinationToday = roundDeclinations ? roundEven(today, 2) : today;
  r.declinationTomorrow = roundDeclinations ? roundEven(tomorrow, 2) : tomorrow;
  r.declinationRate = declinationRate(r.declinationToday, r.declinationTomorrow);
  return evening;
}

void assembleDay(const ObserverInput& input, const LatitudeTrig& latitude, const DayRules& rules, DayResult& r,
                 DeclinationCarry* carry) {
  const EventSun evening = computeSolarPosition(input, r, rules.roundDeclinations, carry);
  const EventsOutcome outcome = computeEvents(input, latitude, evening, r, rules.events);
  if (rules.classifyFully) {
    classifyDay(input.latitude, outcome, r);
  } else {
    // On this path criticalAltitude and the two all-night flags keep their earlier values.
    r.kind = polarKindOf(outcome);
  }
}

void computeDayAfterLeapCheck(const ObserverInput& input, DayResult& r) {
  const LatitudeTrig latitude = latitudeTrig(input.latitude);
  // Must come before assembleDay, which needs epochDay and epochDayNext for the declinations.
  calendarJulianDate(input.day, input.month, input.year, r);
  assembleDay(input, latitude, DayRules{}, r);
}

DayResult computeDay(const ObserverInput& input) {
  DayResult r;
  calendarDayOfYear(input.day, input.month, input.year, r);
  computeDayAfterLeapCheck(input, r);
  return r;
}

}  // namespace sunrise
