#pragma once

#include <ostream>

#include "report/zone_rules.h"

namespace sunrise {

// A clock as a failing comparison shows it: "+10800 s, summer".
inline void PrintTo(const ZoneClock& clock, std::ostream* out) {
  *out << (clock.offsetSeconds >= 0 ? "+" : "") << clock.offsetSeconds << " s, "
       << (clock.summer ? "summer" : "standard");
}

}  // namespace sunrise
