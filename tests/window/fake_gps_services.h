#pragma once

#include <optional>
#include <string>
#include <vector>

#include "window/gps_services.h"

namespace sunrise::testing {

// Records the readings started, which the test then ends by handing the
// window a reading of its own; the source box answers with `choice`.
class FakeGpsServices : public GpsServices {
 public:
  void startGpsReading(const GpsSource& source, std::chrono::milliseconds wait) override {
    started.push_back(source);
    waits.push_back(wait);
  }
  void startGpsFollowing(const GpsSource& source) override {
    following.push_back(source);
    ++followStarts;
  }
  void stopGpsFollowing() override { ++followStops; }
  // The source box, which the toolkit opens (FakeWindowServices hands it
  // here).
  std::optional<std::string> chooseSource(const GpsSource& current) {
    boxesOpenedOn.push_back(current);
    return choice;
  }

  std::vector<GpsSource> started;
  std::vector<std::chrono::milliseconds> waits;
  std::vector<GpsSource> boxesOpenedOn;
  std::vector<GpsSource> following;  // the sources followed, in turn
  int followStarts = 0;
  int followStops = 0;
  std::optional<std::string> choice;
};

}  // namespace sunrise::testing
