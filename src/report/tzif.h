#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/zone_rules.h"

// A reader of the compiled zone files of the zone database (the TZif
// format of RFC 8536, versions 2 to 4, as zic writes them): the 64-bit
// transitions with their local time types, and the footer's POSIX TZ rule
// for the moments after the last transition. Strict: a file that is short,
// inconsistent, counts leap seconds or carries a rule it cannot follow is
// refused as a whole, never read in part.
namespace sunrise {

// The rule of a footer: "EST5EDT,M3.2.0,M11.1.0", "<+10>-10" and the like.
struct PosixZoneRule {
  // A day of the year, in one of the three forms of the rule.
  struct Day {
    enum class Form { JulianNoLeap, ZeroBased, MonthWeekDay };  // Jn, n, Mm.w.d
    Form form = Form::MonthWeekDay;
    int day = 0;      // Jn: 1..365; n: 0..365; Mm.w.d: the weekday 0 (Sunday) .. 6
    int month = 0;    // Mm.w.d: 1..12
    int week = 0;     // Mm.w.d: 1..5, 5 the last
    std::int32_t timeSeconds = 7200;  // local time of the switch, -167 h .. 167 h
  };

  std::int32_t standardOffset = 0;  // seconds, zone time minus Universal Time
  bool hasSummer = false;
  std::int32_t summerOffset = 0;
  Day summerStarts;
  Day summerEnds;

  // The clock at a moment within some thousands of years of 1970.
  ZoneClock at(std::int64_t utSeconds) const;
};

// The rule of the text, or nothing when the text is not one this reader
// follows (a summer time without its switching days among them).
std::optional<PosixZoneRule> parsePosixZoneRule(std::string_view text);

class TzifZone : public ZoneRules {
 public:
  // The zone of the file's bytes, or nothing when they are not a whole,
  // consistent zone file.
  static std::optional<TzifZone> parse(std::string_view bytes);

  ZoneClock at(std::int64_t utSeconds) const override;

  // The moment of the last transition the file lists, after which the
  // footer's rule (if any) gives the clock; nothing when it lists none.
  std::optional<std::int64_t> lastTransition() const;

 private:
  std::vector<std::int64_t> transitions_;  // ascending
  std::vector<std::uint8_t> typeAfter_;    // the local time type from each transition on
  std::vector<ZoneClock> types_;
  std::optional<PosixZoneRule> footer_;    // after the last transition
};

}  // namespace sunrise
