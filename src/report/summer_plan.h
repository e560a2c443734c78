#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "report/summer_switch.h"
#include "report/zone_rules.h"
#include "solar/observer_input.h"

// The summer-time choice made ready for one year table: a zone's rules
// found in the database, and its standard time checked against the zone
// field, so that the table never keeps another clock than the one entered.
namespace sunrise {

struct SummerPlan {
  SummerSwitch choice;                     // the program's rule unless told otherwise
  std::shared_ptr<const ZoneRules> zone;   // with a zone's rules: the zone
};

struct SummerPlanOutcome {
  std::optional<SummerPlan> plan;
  std::string refusal;  // when there is no plan: the message for the user
};

// The plan of the choice for the accepted input. With a zone's rules the
// zone must be in the database, and its standard time on the start date
// (the offset from Universal Time at noon, outside summer time) must be the
// zone field's number of hours; otherwise the refusal names both.
SummerPlanOutcome planSummerTime(const SummerSwitch& choice, const ObserverInput& input);

// Seconds of Universal Time since 1970 at noon, zone time of the zone
// field, of the day whose noon is the Julian day j.
std::int64_t zoneNoonSeconds(double j, std::int16_t zone);

// A zone's offset from Universal Time as the refusals write it: hours with
// their sign, then minutes and seconds when there are any: "10", "-5",
// "5:30", "2:30:17".
std::string zoneOffsetText(std::int32_t seconds);

}  // namespace sunrise
