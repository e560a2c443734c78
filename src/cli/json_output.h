#pragma once

#include <nlohmann/json.hpp>

#include "solar/observer_input.h"
#include "solar/day_result.h"
#include "commands/compute_command.h"
#include "commands/result_window.h"

namespace sunrise {

// Every ObserverInput field by its name.
nlohmann::ordered_json toJson(const ObserverInput& input);

// Every DayResult field by its name; the two Suns as nested objects, the
// kind by its name, the all-night flags as booleans. Doubles are written so
// that they read back to the same bits.
nlohmann::ordered_json toJson(const DayResult& result);

// The day's events as a script reads them: each time of zone time as
// "HH:MM" (an hour of 24 as 00, as the window shows it), or null where the
// event does not happen that day: every one on a polar night or day, a
// twilight that lasts all night (or never comes), the sunset and the day's
// length on the first day of a polar day. With the kind and the all-night
// flags, which hold wherever the twilight's Sun stays above its altitude
// all night (as the window's flags do, and on the first day of a polar day
// too, where those miss it).
nlohmann::ordered_json eventsJson(const DayResult& result);

// The whole Compute command as --json prints it: the input read, every
// figure, the events, the refusal (or null), the labels, the tooltip of the
// durations, the pictures and the field texts after the command.
nlohmann::ordered_json windowJson(const ComputeRun& run, const ResultWindow& window);

}  // namespace sunrise
