#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "gps/gps_reader.h"
#include "gps/gps_source.h"

// What the main window asks of the face for its GPS commands. Each face
// implements it (the Qt window, the Win32 window); the engine's tests pass
// a double.
namespace sunrise {

// The key under which the source is remembered.
inline constexpr std::string_view kGpsSourceKey = "gpsSource";

// How long a reading waits for the first fix.
inline constexpr std::chrono::seconds kGpsWait{10};
// While following, the wait from a failure of the source to the next
// attempt to open it.
inline constexpr std::chrono::seconds kGpsFollowRetry{5};

class GpsServices {
 public:
  virtual ~GpsServices() = default;
  // Starts reading the source without blocking the window; the reading
  // comes back later on the window's thread as MainWindow::onGpsReading.
  virtual void startGpsReading(const GpsSource& source, std::chrono::milliseconds wait) = 0;
  // Starts following the source without blocking the window: each fix and
  // each failure comes back on the window's thread as
  // MainWindow::onGpsFollowReading until stopGpsFollowing. A source that
  // fails is opened again after a bounded wait.
  virtual void startGpsFollowing(const GpsSource& source) = 0;
  virtual void stopGpsFollowing() = 0;
};

}  // namespace sunrise
