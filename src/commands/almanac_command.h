#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "almanac/almanac.h"
#include "input/field_texts.h"
#include "commands/prelude.h"

// The almanac for the fields' date and place: the same checks as the
// Compute command, then the almanac of that day.
namespace sunrise {

// What the almanac asks beyond the fields.
struct AlmanacOptions {
  int momentMinutes = 12 * 60;            // zone time, 0 ... 1439
  double eyeHeightMetres = 10.0;          // 0 ... 100
  std::optional<double> observedBearing;  // degrees, 0 ... 360
};

struct AlmanacRun {
  PreludeOutcome prelude;
  // The refusal: the Compute command's message, or a date that the
  // calendar does not have; empty when computed.
  std::optional<std::string> message;
  AlmanacRequest request;
  Almanac almanac;

  bool computed() const { return !message.has_value(); }
};

AlmanacRun runAlmanacCommand(const FieldTexts& fields, const AlmanacOptions& options);

// The options as typed: a time of the zone "HH:MM" (or "H:MM") from 00:00
// to 23:59 as minutes of the day; a bearing from 0 to 360 degrees and an
// eye height from 0 to 100 metres, digits with at most one full stop or
// comma. Nothing for a text refused.
std::optional<int> readAlmanacMoment(std::string_view text);
std::optional<double> readAlmanacBearing(std::string_view text);
std::optional<double> readAlmanacEyeHeight(std::string_view text);

}  // namespace sunrise
