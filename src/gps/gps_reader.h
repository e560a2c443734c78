#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "gps/gps_fix.h"
#include "gps/gps_source.h"

namespace sunrise {

// What one reading of a source gave: a fix, or why there is none, in the
// program's Russian words (no answer within the wait, no fix, nothing but
// damaged sentences, the source cannot be opened, with the system's
// reason).
struct GpsReading {
  std::optional<GpsFix> fix;
  std::string failure;
};

// Opens the source, reads until the first usable fix or until the wait is
// over, and closes it. Never waits longer than the wait: for gpsd the
// lookup of its host name and the connection are within it.
GpsReading readGpsFix(const GpsSource& source, std::chrono::milliseconds wait);

// The source to read when none has been chosen: gpsd where it runs (Linux
// and other POSIX systems), NMEA over UDP on Windows.
GpsSource defaultGpsSource();

}  // namespace sunrise
