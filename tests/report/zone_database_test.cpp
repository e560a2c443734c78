#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <date/tz.h>

#include "report/summer_switch.h"
#include "report/tzif.h"
#include "report/zone_rules.h"

// The TZif reader against the zone database as a whole: every zone of the
// system's files read, compared with Howard Hinnant's date library up to
// the files' last transitions, and each footer rule compared with the
// transitions the file lists for the years they share.
namespace sunrise {
namespace {

std::vector<std::string> zoneNames() {
  std::vector<std::string> names;
  const std::filesystem::path folder = zoneFolder();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = std::filesystem::relative(entry.path(), folder).generic_string();
    if (zoneNameWellFormed(name) && name != "leapseconds" && name != "SECURITY") names.push_back(name);
  }
  return names;
}

std::string fileBytes(const std::string& name) {
  std::ifstream in(zoneFolder() + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t k1900 = -2208988800;
constexpr std::int64_t k2033 = 1988150400;  // 1 January 2033
constexpr std::int64_t k2037 = 2114380800;  // 1 January 2037

TEST(ZoneDatabase, EveryZoneAsTheDateLibraryReadsItToTheLastTransition) {
  const std::vector<std::string> names = zoneNames();
  ASSERT_GT(names.size(), 300u);
  int compared = 0;
  for (const std::string& name : names) {
    const std::optional<TzifZone> zone = TzifZone::parse(fileBytes(name));
    ASSERT_TRUE(zone.has_value()) << name;
    const date::time_zone* reference = nullptr;
    try {
      reference = date::locate_zone(name);
    } catch (const std::exception&) {
      continue;  // a file the library does not list ("Factory" and the like)
    }
    // Every fifth day and a few hours each, from 1900 to 2037.
    for (std::int64_t t = k1900; t < k2037; t += 5 * kDay + 3 * 3607) {
      const date::sys_info info = reference->get_info(date::sys_seconds{std::chrono::seconds{t}});
      const ZoneClock expected{static_cast<std::int32_t>(info.offset.count()), info.save.count() != 0};
      ASSERT_EQ(zone->at(t), expected) << name << " at " << t;
    }
    ++compared;
  }
  EXPECT_GT(compared, 300);
}

TEST(ZoneDatabase, EachFooterRuleKeepsTheSwitchesItsFileLists) {
  int compared = 0;
  for (const std::string& name : zoneNames()) {
    const std::string bytes = fileBytes(name);
    const std::optional<TzifZone> zone = TzifZone::parse(bytes);
    ASSERT_TRUE(zone.has_value()) << name;
    const std::size_t lineStart = bytes.rfind('\n', bytes.size() - 2);
    const std::string footer = bytes.substr(lineStart + 1, bytes.size() - lineStart - 2);
    if (footer.empty()) continue;
    const std::optional<PosixZoneRule> rule = parsePosixZoneRule(footer);
    ASSERT_TRUE(rule.has_value()) << name << ": " << footer;
    // Every hour of 2033 to 2036, where the files list the switches the
    // rule makes (nearer years may still follow rules of their own).
    // Palestine's switches follow Ramadan: the files list them year by
    // year, far beyond 2037, before its footer's rule takes over.
    if (name == "Asia/Gaza" || name == "Asia/Hebron") continue;
    for (std::int64_t t = k2033; t < k2037 - 2 * kDay; t += 3600)
      ASSERT_EQ(rule->at(t), zone->at(t)) << name << " at " << t;
    ++compared;
  }
  EXPECT_GT(compared, 300);
}

}  // namespace
}  // namespace sunrise
