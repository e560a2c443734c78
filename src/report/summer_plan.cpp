#include "report/summer_plan.h"

#include <cmath>
#include <cstdlib>

#include "common/number_text.h"
#include "solar/calendar.h"
#include "solar/day_result.h"
#include "texts/texts.h"

namespace sunrise {

namespace {

// The Julian date of 1 January 1970, 0 h Universal Time.
constexpr double kJulianDateOf1970 = 2440587.5;
constexpr std::int64_t kSecondsOfDay = 86400;
// How far from the start date a zone in summer time is searched for its
// standard time: two years on either side.
constexpr int kDaysSearchedForStandardTime = 731;

std::string twoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// The zone's offset outside summer time, seen from the moment: the moment's
// own when no summer time is kept then, else the nearest day's before it
// without summer time, else after it.
std::int32_t standardOffset(const ZoneRules& zone, std::int64_t moment) {
  const ZoneClock clock = zone.at(moment);
  if (!clock.summer) return clock.offsetSeconds;
  for (int k = 1; k <= kDaysSearchedForStandardTime; ++k) {
    const ZoneClock before = zone.at(moment - k * kSecondsOfDay);
    if (!before.summer) return before.offsetSeconds;
  }
  for (int k = 1; k <= kDaysSearchedForStandardTime; ++k) {
    const ZoneClock after = zone.at(moment + k * kSecondsOfDay);
    if (!after.summer) return after.offsetSeconds;
  }
  return clock.offsetSeconds;
}

}  // namespace

std::int64_t zoneNoonSeconds(double j, std::int16_t zone) {
  return static_cast<std::int64_t>(std::llround((j - kJulianDateOf1970) * static_cast<double>(kSecondsOfDay))) -
         static_cast<std::int64_t>(zone) * 3600;
}

std::string zoneOffsetText(std::int32_t seconds) {
  const int magnitude = std::abs(seconds);
  std::string text = (seconds < 0 ? "-" : "") + std::to_string(magnitude / 3600);
  const int minutes = magnitude / 60 % 60;
  const int rest = magnitude % 60;
  if (minutes != 0 || rest != 0) text += ":" + twoDigits(minutes);
  if (rest != 0) text += ":" + twoDigits(rest);
  return text;
}

SummerPlanOutcome planSummerTime(const SummerSwitch& choice, const ObserverInput& input) {
  if (choice.kind != SummerSwitchKind::Zone) return {SummerPlan{choice, nullptr}, {}};
  ZoneLookup found = findZone(choice.zoneName);
  if (!found.rules) return {std::nullopt, found.message};

  DayResult start;
  computeCalendar(input.day, input.month, input.year, start);
  const std::int64_t noon = zoneNoonSeconds(start.julianDate + 0.5, input.zone);
  const std::int32_t standard = standardOffset(*found.rules, noon);
  if (standard != static_cast<std::int32_t>(input.zone) * 3600) {
    const std::string date =
        numberText(input.day) + "." + numberText(input.month) + "." + numberText(input.year, ",");
    return {std::nullopt, fill(Text::zoneStandardMismatch,
                               {choice.zoneName, date, zoneOffsetText(standard), std::to_string(input.zone)})};
  }
  return {SummerPlan{choice, std::move(found.rules)}, {}};
}

}  // namespace sunrise
