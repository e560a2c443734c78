#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// A time zone of the zone database (tzdata): the clock it keeps at each
// moment, read from the zone's compiled file by the TZif reader, footer
// rule included, so that the years after the file's last transition (2037
// in Debian's files) keep their summer time. The database is the system's
// on Linux (/usr/share/zoneinfo) and the copy of its files that comes with
// the program on Windows (the folder "zoneinfo" beside the program).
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
// Russian for the user (Text::zoneNotFound for "Europe/Mscow").
struct ZoneLookup {
  std::shared_ptr<const ZoneRules> rules;
  std::string message;
};

// The folder of the zone database's files.
std::string zoneFolder();

// The zone of that name in the folder of zone files: the name must have
// the form zoneNameWellFormed accepts, and be spelt as the files are; any
// other is not looked up.
ZoneLookup findZoneIn(const std::string& folder, std::string_view name);

// The zone of that name in the zone database (findZoneIn of zoneFolder).
ZoneLookup findZone(std::string_view name);

// The message of a zone that is not in the database.
std::string zoneNotFoundMessage(std::string_view name);

}  // namespace sunrise
