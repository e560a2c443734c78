#pragma once

#include <nlohmann/json.hpp>

#include "solar/observer_input.h"
#include "solar/day_result.h"

namespace sunrise {

// Every ObserverInput field by its name.
nlohmann::ordered_json toJson(const ObserverInput& input);

// Every DayResult field by its name; the two Suns as nested objects, the
// kind by its name, the all-night flags as booleans. Doubles are written so
// that they read back to the same bits.
nlohmann::ordered_json toJson(const DayResult& result);

}  // namespace sunrise
