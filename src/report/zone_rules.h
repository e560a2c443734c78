#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// A time zone of the zone database (tzdata): the clock it keeps at each
// moment. The database is the system's on Linux (/usr/share/zoneinfo, read
// through Howard Hinnant's date library) and the copy of its files that
// comes with the program on Windows (the folder "zoneinfo" beside the
// program, read by the TZif reader).
namespace sunrise {

// The clock of a zone at one moment.
struct ZoneClock {
  std::int32_t offsetSeconds = 0;  // zone time minus Universal Time
  bool summer = false;             // the zone keeps summer time then

  bool operator==(const ZoneClock&) const = default;
};

class ZoneRules {
 public:
  virtual ~ZoneRules() = default;
  // The clock in force at the moment, in seconds of Universal Time since
  // 1 January 1970 (leap seconds not counted).
  virtual ZoneClock at(std::int64_t utSeconds) const = 0;
};

// A zone found in the database, or why none was: the message says it in
// Russian for the user ("Часовой пояс Europe/Mscow не найден!").
struct ZoneLookup {
  std::shared_ptr<const ZoneRules> rules;
  std::string message;
};

// The zone of that name. The name must have the form zoneNameWellFormed
// accepts; any other is not looked up. Never throws.
ZoneLookup findZone(std::string_view name);

// The message of a zone that is not in the database.
std::string zoneNotFoundMessage(std::string_view name);

}  // namespace sunrise
