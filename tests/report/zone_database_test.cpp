#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <date/tz.h>

#include "report/c_library_zone.h"
#include "report/summer_switch.h"
#include "report/tzif.h"
#include "report/zone_clock_printer.h"
#include "report/zone_rules.h"

// The TZif reader against the system's zone database as a whole, whatever
// its version and however its files were compiled: every zone read and
// compared with two other readers of the same files, Howard Hinnant's date
// library up to each file's last transition (after it the library keeps
// the last clock and does not follow the footer's rule) and the C
// library's localtime, footer rule included, to 2110, and at each switch
// of the footer rules to the second.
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

// The footer's rule text: the file's last line.
std::string footerText(const std::string& bytes) {
  const std::size_t lineStart = bytes.rfind('\n', bytes.size() - 2);
  return bytes.substr(lineStart + 1, bytes.size() - lineStart - 2);
}

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t k1900 = -2208988800;
constexpr std::int64_t k2110 = 4417977600;  // 1 January 2110
// Every fifth day and a few hours each: every hour of the day and every
// day of the week come round.
constexpr std::int64_t kStep = 5 * kDay + 3 * 3607;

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
    const std::int64_t last = zone->lastTransition().value_or(k1900);
    std::vector<std::int64_t> moments;
    for (std::int64_t t = k1900; t < last; t += kStep) moments.push_back(t);
    moments.push_back(last);
    for (const std::int64_t t : moments) {
      const date::sys_info info = reference->get_info(date::sys_seconds{std::chrono::seconds{t}});
      const ZoneClock expected{static_cast<std::int32_t>(info.offset.count()), info.save.count() != 0};
      ASSERT_EQ(zone->at(t), expected) << name << " at " << t;
    }
    ++compared;
  }
  EXPECT_GT(compared, 300);
}

// The years after a file's last transition are the footer rule's; the C
// library follows it as the format says.
TEST(ZoneDatabase, EveryZoneAsTheCLibraryReadsItFooterRuleIncluded) {
  const std::vector<std::string> names = zoneNames();
  ASSERT_GT(names.size(), 300u);
  int footersFollowed = 0;
  for (const std::string& name : names) {
    const std::string bytes = fileBytes(name);
    const std::optional<TzifZone> zone = TzifZone::parse(bytes);
    ASSERT_TRUE(zone.has_value()) << name;
    const testing::CLibraryZone reference(zoneFolder() + "/" + name, footerText(bytes), zone->lastTransition());
    for (std::int64_t t = k1900; t < k2110; t += kStep)
      ASSERT_EQ(zone->at(t), reference.at(t)) << name << " at " << t << ", footer " << footerText(bytes);
    if (!footerText(bytes).empty() && zone->lastTransition() < k2110) ++footersFollowed;
  }
  EXPECT_GT(footersFollowed, 300);
}

// Each switch of the footer rules, to the second, as the C library reads
// it: every switch of the year after each file's last transition,
// found hour by hour and then to its second in the C library's reading,
// seen a second before and at its moment.
TEST(ZoneDatabase, EachFooterRuleSwitchesAtTheSecondTheCLibrarySwitches) {
  int switches = 0;
  for (const std::string& name : zoneNames()) {
    const std::string bytes = fileBytes(name);
    const std::optional<TzifZone> zone = TzifZone::parse(bytes);
    ASSERT_TRUE(zone.has_value()) << name;
    const std::string footer = footerText(bytes);
    if (footer.empty()) continue;
    const testing::CLibraryZone reference(zoneFolder() + "/" + name, footer, zone->lastTransition());
    const std::int64_t start = std::max(zone->lastTransition().value_or(k1900), k1900) + 1;
    ZoneClock previous = reference.at(start);
    for (std::int64_t hour = start + 3600; hour < start + 366 * kDay; hour += 3600) {
      const ZoneClock now = reference.at(hour);
      if (now == previous) continue;
      previous = now;
      std::int64_t before = hour - 3600, after = hour;  // the clock changes after before, by after
      while (after - before > 1) {
        const std::int64_t middle = before + (after - before) / 2;
        (reference.at(middle) == reference.at(before) ? before : after) = middle;
      }
      EXPECT_EQ(zone->at(before), reference.at(before)) << name << " a second before " << after << ": " << footer;
      EXPECT_EQ(zone->at(after), reference.at(after)) << name << " at " << after << ": " << footer;
      ++switches;
    }
  }
  EXPECT_GT(switches, 100);
}

}  // namespace
}  // namespace sunrise
