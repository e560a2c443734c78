#include "solar/daily.h"

#include "common/numeric.h"
#include "solar/calendar.h"
#include "solar/day_kind.h"
#include "solar/solar_position.h"

namespace sunrise {

namespace {

// A declination of the model (degrees) as the day keeps it: rounded to two
// decimals when the rules say so.
double keptDeclination(double declination, bool roundDeclinations) {
  return roundDeclinations ? roundEven(declination, 2) : declination;
}

// The declination fields of the day from the kept declinations of today
// and tomorrow.
void setDeclinations(double today, double tomorrow, DayResult& r) {
  r.declinationToday = today;
  r.declinationTomorrow = tomorrow;
  r.declinationRate = declinationRate(today, tomorrow);
}

}  // namespace

EventSun computeSolarPosition(const ObserverInput& input, DayResult& r, bool roundDeclinations,
                              DeclinationCarry* carry) {
  // The Suns of the events come first: every time of the day waits for
  // them, while the declinations are needed only at the end, for the
  // declination at sunrise.
  const auto [morning, evening] = eventSuns<2>({6.0, 18.0}, r.dayOfYear, input.longitudeHours);
  r.riseSun = morning;
  double today = 0.0;
  double tomorrow = 0.0;
  if (carry != nullptr && carry->known) {
    today = carry->tomorrow;
    tomorrow = dailyDeclinations<1>({r.epochDayNext})[0];
  } else {
    const auto both = dailyDeclinations<2>({r.epochDay, r.epochDayNext});
    today = both[0];
    tomorrow = both[1];
  }
  if (carry != nullptr) *carry = {.known = true, .tomorrow = tomorrow};
  setDeclinations(keptDeclination(today, roundDeclinations), keptDeclination(tomorrow, roundDeclinations), r);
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

SUNRISE_ROUNDING_CLONES
void assembleDays(const ObserverInput& input, const LatitudeTrig& latitude, const DayRules& rules,
                  std::span<DayResult* const> days, std::span<const double> localTimeOffsets, DeclinationCarry& carry) {
  if (rules.events.stopAtPolarTests || rules.classifyFully) {
    ObserverInput dayInput = input;
    for (std::size_t i = 0; i < days.size(); ++i) {
      dayInput.localTimeOffset = localTimeOffsets[i];
      assembleDay(dayInput, latitude, rules, *days[i], &carry);
    }
    return;
  }
  const double morning = eventFractionOf(6.0, input.longitudeHours);
  const double evening = eventFractionOf(18.0, input.longitudeHours);
  for (std::size_t done = 0; done < days.size(); done += kDaysAtOnce) {
    const std::size_t n = days.size() - done < kDaysAtOnce ? days.size() - done : kDaysAtOnce;
    const std::span<DayResult* const> part = days.subspan(done, n);

    // The morning and evening Suns of every day, straight into the day.
    double eventTimes[2 * kDaysAtOnce];
    EventSun* suns[2 * kDaysAtOnce];
    for (std::size_t i = 0; i < n; ++i) {
      eventTimes[2 * i] = eventTimeOf(morning, part[i]->dayOfYear);
      eventTimes[2 * i + 1] = eventTimeOf(evening, part[i]->dayOfYear);
      suns[2 * i] = &part[i]->riseSun;
      suns[2 * i + 1] = &part[i]->setSun;
    }
    eventSunsInto(std::span(eventTimes, 2 * n), std::span(suns, 2 * n));

    // The declinations: the first day's for today unless carried, then each
    // day's for tomorrow, which is the next day's for today.
    double dayCounts[kDaysAtOnce + 1];
    double declinations[kDaysAtOnce + 1];
    std::size_t counted = 0;
    if (!carry.known) dayCounts[counted++] = part[0]->epochDay;
    for (std::size_t i = 0; i < n; ++i) dayCounts[counted++] = part[i]->epochDayNext;
    dailyDeclinationsOf(std::span(dayCounts, counted), std::span(declinations, counted));
    const double* tomorrow = carry.known ? declinations : declinations + 1;
    double today = keptDeclination(carry.known ? carry.tomorrow : declinations[0], rules.roundDeclinations);
    for (std::size_t i = 0; i < n; ++i) {
      DayResult& r = *part[i];
      const double kept = keptDeclination(tomorrow[i], rules.roundDeclinations);
      setDeclinations(today, kept, r);
      today = kept;
    }
    carry = {.known = true, .tomorrow = tomorrow[n - 1]};

    computeEventsOfDays(input, latitude, part, localTimeOffsets.subspan(done, n), rules.events);
    for (DayResult* r : part) r->kind = polarKindOf(polarTestOf(r->riseCosine));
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
