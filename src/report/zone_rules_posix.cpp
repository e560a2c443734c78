#include <chrono>
#include <exception>

#include <date/tz.h>

#include "report/summer_switch.h"
#include "report/zone_rules.h"

namespace sunrise {

namespace {

class DatabaseZone : public ZoneRules {
 public:
  explicit DatabaseZone(const date::time_zone* zone) : zone_(zone) {}

  ZoneClock at(std::int64_t utSeconds) const override {
    const date::sys_info info = zone_->get_info(date::sys_seconds{std::chrono::seconds{utSeconds}});
    return {static_cast<std::int32_t>(info.offset.count()), info.save != std::chrono::minutes{0}};
  }

 private:
  const date::time_zone* zone_;  // the database's, which lives as long as the program
};

}  // namespace

ZoneLookup findZone(std::string_view name) {
  if (!zoneNameWellFormed(name)) return {nullptr, zoneNotFoundMessage(name)};
  try {
    return {std::make_shared<DatabaseZone>(date::locate_zone(name)), {}};
  } catch (const std::exception&) {
    // An unknown name, or a database that could not be read: either way
    // the zone is not there.
    return {nullptr, zoneNotFoundMessage(name)};
  }
}

}  // namespace sunrise
