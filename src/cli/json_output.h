#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "cli/json_writer.h"
#include "solar/day_result.h"
#include "commands/compute_command.h"
#include "commands/result_window.h"

namespace sunrise {

// The day's events by the names a script reads them by, in the order
// --json and the batch's CSV give them.
inline constexpr std::array<std::string_view, 10> kEventNames = {
    "sunrise",    "sunset",        "culmination", "dayLength",  "civilBegin",
    "civilEnd",   "nauticalBegin", "nauticalEnd", "astroBegin", "astroEnd",
};

// The day's events as a script reads them: each time of zone time as
// "HH:MM" (an hour of 24 as 00, as the window shows it), or none where the
// event does not happen that day: every one on a polar night or day, a
// twilight that lasts all night (or never comes), the sunset and the day's
// length on the first day of a polar day. With the kind and the all-night
// flags, which hold wherever the twilight's Sun stays above its altitude
// all night (as the window's flags do, and on the first day of a polar day
// too, where those miss it).
struct DayEvents {
  std::array<std::optional<std::string>, kEventNames.size()> times;  // by kEventNames
  std::string_view kind;
  bool nauticalAllNight = false;
  bool astroAllNight = false;
};
DayEvents dayEvents(const DayResult& result);

// The whole Compute command as --json prints it, one member after another
// into an open object: the input read (every ObserverInput field by its
// name), every DayResult field by its name (the two Suns as nested
// objects, the kind by its name, doubles in digits that read back to the
// same bits), the events (null when refused), the refusal (or null), the
// labels, the tooltip of the durations, the pictures and the field texts
// after the command.
void writeWindowMembers(JsonWriter& json, const ComputeRun& run, const ResultWindow& window);

// The same as a whole object appended to out: on one line (indent < 0) or
// indented by that many spaces a level.
void appendWindowJson(std::string& out, const ComputeRun& run, const ResultWindow& window, int indent = -1);

}  // namespace sunrise
