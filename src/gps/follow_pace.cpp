#include "gps/follow_pace.h"

namespace sunrise {

namespace {

std::optional<UtcDateTime> minuteOf(const GpsFix& fix) {
  if (!fix.utc) return std::nullopt;
  UtcDateTime minute = *fix.utc;
  minute.second = 0;
  return minute;
}

std::array<std::string, 3> dateOf(const FieldTexts& fields) { return {fields.day, fields.month, fields.year}; }

}  // namespace

bool FollowPace::due(const GpsFix& fix, const FieldTexts& filled, std::chrono::seconds sinceTaken) const {
  if (!taken_ || dateOf(filled) != date_) return true;
  const std::optional<UtcDateTime> minute = minuteOf(fix);
  // A receiver's clock that steps back (a log played again) is a new
  // minute too.
  if (minute && minute_) return *minute != *minute_;
  return sinceTaken >= kFollowMinute;
}

void FollowPace::take(const GpsFix& fix, const FieldTexts& filled) {
  taken_ = true;
  minute_ = minuteOf(fix);
  date_ = dateOf(filled);
}

}  // namespace sunrise
