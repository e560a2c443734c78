#pragma once

#include <cstdint>

namespace sunrise {

// The numbers read from the twelve input fields. Every number starts at 0,
// as in a freshly opened window; each command run overwrites the fields as
// it reads them.
struct ObserverInput {
  std::int16_t day = 0;
  std::int16_t month = 0;
  double year = 0.0;
  double latitude = 0.0;        // degrees, north positive
  bool southern = false;        // the latitude's name is "S" (then latitude is negated)
  double longitude = 0.0;       // degrees, east positive
  double longitudeHours = 0.0;  // longitude / 15, east positive
  std::int16_t zone = 0;        // time-zone number, hours east of Greenwich
  std::int16_t summerTime = 0;  // 0 or 1 hour
  double localTimeOffset = 0.0; // zone + summerTime, hours
  std::int16_t twilightCorrection = 0;  // -6 or -7: altitude bounding civil twilight
};

}  // namespace sunrise
