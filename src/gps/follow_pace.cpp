/*
 * Paces the fixes by comparing each with the moment and date texts stored by the last take. due
 * changes nothing, so the caller must call take for the pace to move on.
 */
#include "gps/follow_pace.h"

namespace sunrise {

namespace {

// Full time points let a difference cross midnight: 23:59:30 to 00:00:30 is 60 seconds.
std::chrono::sys_seconds secondsOf(const UtcDateTime& t) {
  using namespace std::chrono;
  const sys_days day =
      year_month_day{year{t.year}, month{static_cast<unsigned>(t.month)}, std::chrono::day{static_cast<unsigned>(t.day)}};
  return day + hours{t.hour} + minutes{t.minute} + seconds{t.second};
}

std::array<std::string, 3> dateOf(const FieldTexts& fields) { return {fields.day, fields.month, fields.year}; }

}  // namespace

bool FollowPace::due(const GpsFix& fix, const FieldTexts& filled, std::chrono::seconds sinceTaken) const {
  if (!taken_ || dateOf(filled) != date_) return true;
  if (fix.utc && moment_) {
    const std::chrono::seconds after = secondsOf(*fix.utc) - secondsOf(*moment_);
    // A receiver's clock that steps back (a log played again) starts anew.
    return after < std::chrono::seconds::zero() || after >= kFollowMinute;
  }
  return sinceTaken >= kFollowMinute;
}

void FollowPace::take(const GpsFix& fix, const FieldTexts& filled) {
  taken_ = true;
  // Left empty by a fix without a date; due then goes by sinceTaken.
  moment_ = fix.utc;
  date_ = dateOf(filled);
}

}  // namespace sunrise
