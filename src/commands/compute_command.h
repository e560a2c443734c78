#pragma once

#include <string_view>

#include "commands/prelude.h"
#include "solar/day_result.h"
#include "solar/event_times.h"
#include "commands/result_window.h"

namespace sunrise {

struct ComputeRun {
  PreludeOutcome prelude;  // the checks, with the accepted or partly read input
  DayResult result;        // the day, or what the checks computed before refusing
};

// The Compute command without its window: checks the field texts, computes
// the day when they are accepted, and writes the outcome into window (the
// refusal into Label1, or the day's sentences and pictures).
ComputeRun runComputeCommand(const FieldTexts& fields, const ObserverInput& previous,
                             std::string_view decimalSeparator, ResultWindow& window);

}  // namespace sunrise
