#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "gps/gps_reader.h"

namespace sunrise {

// Follows a source on a thread of its own for as long as it lives: every
// fix the source gives, and every failure, is handed to deliver on that
// thread (the face passes it on to its window's thread, the command line to
// its loop). Every source stays open and gives each fix as it comes: NMEA
// (UDP, a serial line, TCP), one connection to gpsd asked once to watch,
// one Signal K stream subscribed once; a Signal K server without a stream
// is read again a second after each fix. A connection that gives no fix
// for the whole wait counts as failed.
// A failure (the source cannot be opened, the connection is lost, no fix
// within the wait) is delivered with the time until the next attempt, and
// the source is opened again after it.
class GpsFollower {
 public:
  using Deliver = std::function<void(GpsReading)>;
  struct Timing {
    std::chrono::milliseconds wait{10000};   // for a fix, and for a connection
    std::chrono::milliseconds retry{5000};   // from a failure to the next attempt
  };

  GpsFollower(const GpsSource& source, Deliver deliver, Timing timing);
  GpsFollower(const GpsFollower&) = delete;
  GpsFollower& operator=(const GpsFollower&) = delete;
  // Nothing more is delivered once it returns; the thread ends by itself,
  // within the read or the wait under way, without blocking the caller.
  ~GpsFollower();

  // Stops delivering and waits at most `wait` for the thread to end; true
  // when it has.
  bool stopAndWait(std::chrono::milliseconds wait);

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace sunrise
