#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>

#include "gps/gps_fix.h"
#include "input/field_texts.h"

namespace sunrise {

// How often a follower of the ship's position takes a fix into the fields:
// the first fix; then one in a new minute of the receiver's UTC clock (for
// a fix without a date, one a minute after the last taken by the
// follower's own clock); and at once one that puts another date into the
// date fields, the zone date having changed.
class FollowPace {
 public:
  // Whether the fix, which fills the fields as `filled`, is to be taken;
  // sinceTaken is the follower's own time since it last took one.
  bool due(const GpsFix& fix, const FieldTexts& filled, std::chrono::seconds sinceTaken) const;
  // The fix has been taken.
  void take(const GpsFix& fix, const FieldTexts& filled);

 private:
  bool taken_ = false;
  std::optional<UtcDateTime> minute_;  // the last fix taken, its seconds dropped
  std::array<std::string, 3> date_;    // the day, month and year it filled
};

// A minute of the follower's own clock.
inline constexpr std::chrono::seconds kFollowMinute{60};

}  // namespace sunrise
