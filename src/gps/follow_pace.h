#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>

#include "gps/gps_fix.h"
#include "input/field_texts.h"

namespace sunrise {

// A minute, the least time between two fixes a follower takes.
inline constexpr std::chrono::seconds kFollowMinute{60};

// Which fixes a follower of the ship's position takes into the fields: the
// first; then one a minute or more after the last one taken, by the
// receiver's UTC clock (by the follower's own clock for a fix without a
// date); and at once one that puts another date into the date fields, the
// zone date having changed.
class FollowPace {
 public:
  // Whether the fix, which fills the fields as `filled`, is to be taken;
  // sinceTaken is the follower's own time since it last took one.
  bool due(const GpsFix& fix, const FieldTexts& filled, std::chrono::seconds sinceTaken) const;
  // The fix has been taken.
  void take(const GpsFix& fix, const FieldTexts& filled);

 private:
  bool taken_ = false;
  std::optional<UtcDateTime> moment_;  // of the last fix taken
  std::array<std::string, 3> date_;    // the day, month and year it filled
};

}  // namespace sunrise
