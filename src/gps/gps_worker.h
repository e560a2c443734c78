#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "gps/gps_reader.h"

namespace sunrise {

// Reads a source on a thread of its own, so that the window that asked goes
// on meanwhile. The reading is handed to deliver on that thread: the face
// passes it on to its window's thread (a queued call, a posted message).
class GpsWorker {
 public:
  using Deliver = std::function<void(GpsReading)>;
  using Reader = std::function<GpsReading(const GpsSource&, std::chrono::milliseconds)>;

  explicit GpsWorker(Deliver deliver, Reader read = readGpsFix);
  GpsWorker(const GpsWorker&) = delete;
  GpsWorker& operator=(const GpsWorker&) = delete;
  // A reading still running ends by itself within its wait; what it finds
  // is no longer delivered.
  ~GpsWorker();

  void start(const GpsSource& source, std::chrono::milliseconds wait);

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace sunrise
