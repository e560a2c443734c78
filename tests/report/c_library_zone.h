#pragma once

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "report/tzif.h"
#include "report/zone_rules.h"

namespace sunrise::testing {

// A footer rule of summer time all year, as the format writes it: summer
// time from the year's first moment to the first moment of the next
// ("EST5EDT4,0/0,J365/25").
inline bool summerAllYear(const PosixZoneRule& rule) {
  using Form = PosixZoneRule::Day::Form;
  const PosixZoneRule::Day& starts = rule.summerStarts;
  const PosixZoneRule::Day& ends = rule.summerEnds;
  const bool fromNewYear = starts.timeSeconds == 0 && ((starts.form == Form::ZeroBased && starts.day == 0) ||
                                                       (starts.form == Form::JulianNoLeap && starts.day == 1));
  const bool toNextNewYear = ends.form == Form::JulianNoLeap && ends.day == 365 &&
                             ends.timeSeconds == 86400 + rule.summerOffset - rule.standardOffset;
  return rule.hasSummer && fromNewYear && toNextNewYear;
}

// The C library's localtime in the zone of a compiled zone file, for as
// long as this lives: another reader of the same file, footer rule
// included. The zone the process had before is put back after.
class CLibraryZone {
 public:
  // The file's footer rule and last transition tell where the C library
  // reads the file otherwise than the format says: it takes a rule of
  // summer time all year for a switch to standard time and back at each
  // new year.
  CLibraryZone(const std::string& path, const std::string& footer, std::optional<std::int64_t> lastTransition)
      : lastTransition_(lastTransition) {
    if (const std::optional<PosixZoneRule> rule = parsePosixZoneRule(footer); rule && summerAllYear(*rule))
      allYearSummer_ = ZoneClock{rule->summerOffset, true};
    if (const char* tz = std::getenv("TZ")) before_ = tz;
    ::setenv("TZ", (":" + path).c_str(), 1);
    ::tzset();
  }
  ~CLibraryZone() {
    if (before_) {
      ::setenv("TZ", before_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  CLibraryZone(const CLibraryZone&) = delete;
  CLibraryZone& operator=(const CLibraryZone&) = delete;

  ZoneClock at(std::int64_t utSeconds) const {
    if (allYearSummer_ && (!lastTransition_ || utSeconds > *lastTransition_)) return *allYearSummer_;
    const auto moment = static_cast<std::time_t>(utSeconds);
    std::tm local{};
    ::localtime_r(&moment, &local);
    return {static_cast<std::int32_t>(local.tm_gmtoff), local.tm_isdst > 0};
  }

 private:
  std::optional<std::int64_t> lastTransition_;
  std::optional<ZoneClock> allYearSummer_;
  std::optional<std::string> before_;
};

}  // namespace sunrise::testing
