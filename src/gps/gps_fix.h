#pragma once

#include <optional>

namespace sunrise {

// A moment in UTC as a receiver gives it: the calendar date and the time of
// day to the whole second.
struct UtcDateTime {
  int year = 0;    // four digits
  int month = 0;   // 1 ... 12
  int day = 0;     // 1 ... 31, valid for the month
  int hour = 0;    // 0 ... 23
  int minute = 0;  // 0 ... 59
  int second = 0;  // 0 ... 59

  bool operator==(const UtcDateTime&) const = default;
};

// A position fix of the ship: latitude and longitude in decimal degrees
// (north and east positive), and the moment of the fix when the source
// gave a date (an NMEA GGA sentence gives only the time of day, and then
// there is none).
struct GpsFix {
  double latitude = 0.0;   // -90 ... 90
  double longitude = 0.0;  // -180 ... 180
  std::optional<UtcDateTime> utc;

  bool operator==(const GpsFix&) const = default;
};

}  // namespace sunrise
