#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <date/date.h>

#include "report/c_library_zone.h"
#include "report/tzif.h"
#include "report/zone_clock_printer.h"
#include "report/zone_rules.h"
#include "temporary_folder.h"

extern char** environ;

// The TZif reader on zone files that the test compiles itself with zic
// from source text of its own, whatever zone data the system has: each
// zone's footer rule is known, and the same source is compiled twice, as
// "slim" files that list a zone's transitions only until its rules repeat
// every year (the footer's rule gives the rest), and as "fat" files that
// list them to 2037.
namespace sunrise {
namespace {

// Each zone with the footer zic writes for it.
constexpr const char* kSource = R"(# Zones of the TZif reader's tests
# EST5EDT,M3.2.0,M11.1.0
Rule	US	2007	max	-	Mar	Sun>=8	2:00	1:00	D
Rule	US	2007	max	-	Nov	Sun>=1	2:00	0	S
Zone	Test/East	-4:56:02 -	LMT	1883 Nov 18 17:00u
			-5:00	US	E%sT
# AEST-10AEDT,M10.1.0,M4.1.0/3: switched at 2:00 standard time
Rule	AN	2008	max	-	Apr	Sun>=1	2:00s	0	S
Rule	AN	2008	max	-	Oct	Sun>=1	2:00s	1:00	D
Zone	Test/Sydney	10:04:52 -	LMT	1895 Feb
			10:00	AN	AE%sT
# <+1030>-10:30<+11>-11,M10.1.0,M4.1.0: half an hour of summer time
Rule	LH	2008	max	-	Apr	Sun>=1	2:00	0	-
Rule	LH	2008	max	-	Oct	Sun>=1	2:00	0:30	-
Zone	Test/Howe	10:36:20 -	LMT	1895 Feb
			10:30	LH	+1030/+11
# <-02>2<-01>,M3.5.0/-1,M10.5.0/0: switched before the day's midnight
Rule	Nuuk	2023	max	-	Mar	lastSun	1:00u	1:00	-
Rule	Nuuk	2023	max	-	Oct	lastSun	1:00u	0	-
Zone	Test/Nuuk	-3:26:56 -	LMT	1916 Jul 28
			-3:00	-	-03	2023 Mar 26 1:00u
			-2:00	Nuuk	-02/-01
# IST-2IDT,M3.4.4/26,M10.5.0: the Friday before the last Sunday, as the
# Thursday of the fourth week at 26:00
Rule	Zion	2013	max	-	Mar	Fri>=23	2:00	1:00	D
Rule	Zion	2013	max	-	Oct	lastSun	2:00	0	S
Zone	Test/Zion	2:20:54 -	LMT	1880
			2:00	Zion	I%sT
# IST-1GMT0,M10.5.0,M3.5.0/1: the winter is the one with the flag of
# summer time, an hour less
Rule	Eire	1990	max	-	Oct	lastSun	1:00u	-1:00	-
Rule	Eire	1990	max	-	Mar	lastSun	1:00u	0	-
Zone	Test/Dublin	-0:25:21 -	LMT	1880 Aug  2
			1:00	Eire	IST/GMT
# <-05>5<-04>,0/0,J365/25: summer time all year from 2030
Rule	Perm	2000	only	-	Jan	1	0:00	0	-
Rule	Perm	2030	only	-	Jan	1	0:00	1:00	-
Zone	Test/Always	-5:08:00 -	LMT	1900
			-5:00	Perm	-05/-04
# <+10>-10: no summer time, after the local mean time of the start
Zone	Test/Fixed	9:20:17	-	LMT	1990
			10:00	-	+10
# <+01>-1: the months of a lunar calendar listed year by year, beyond
# 2037, none of them in the footer's rule
Rule	Moon	2030	only	-	Jan	13	3:00	-1:00	-
Rule	Moon	2030	only	-	Feb	17	2:00	0	-
Rule	Moon	2031	only	-	Jan	2	3:00	-1:00	-
Rule	Moon	2031	only	-	Feb	6	2:00	0	-
Rule	Moon	2045	only	-	Jul	2	3:00	-1:00	-
Rule	Moon	2045	only	-	Aug	6	2:00	0	-
Zone	Test/Moon	-0:30:20 -	LMT	1913 Oct 26
			1:00	Moon	+01/+00
# EET-2EEST,M3.5.6,M10.5.6: a year of switches of its own, then the rule
Rule	Pal	2040	only	-	Mar	10	2:00	1:00	S
Rule	Pal	2040	only	-	Apr	20	2:00	0	-
Rule	Pal	2040	only	-	May	30	2:00	1:00	S
Rule	Pal	2040	only	-	Oct	lastSat	2:00	0	-
Rule	Pal	2041	max	-	Mar	lastSat	2:00	1:00	S
Rule	Pal	2041	max	-	Oct	lastSat	2:00	0	-
Zone	Test/Listed	2:17:52 -	LMT	1900 Oct
			2:00	Pal	EE%sT
)";

constexpr const char* kZones[] = {"Test/East",   "Test/Sydney", "Test/Howe",  "Test/Nuuk", "Test/Zion",
                                  "Test/Dublin", "Test/Always", "Test/Fixed", "Test/Moon", "Test/Listed"};

// Seconds of Universal Time since 1970 at the date and time.
std::int64_t ut(int year, unsigned month, unsigned day, int hour, int minute = 0, int second = 0) {
  const date::sys_days d{date::year{year} / date::month{month} / date::day{day}};
  return std::chrono::duration_cast<std::chrono::seconds>(d.time_since_epoch()).count() + hour * 3600 + minute * 60 +
         second;
}

// Runs the program with the arguments and waits for it: true when it
// exits with 0.
bool run(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string bytesOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class CompiledZones : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::temporaryFolderFor("sunrise-compiled-zones");
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    const std::filesystem::path source = folder_ / "zones.txt";
    std::ofstream(source) << kSource;
    const std::string zic = SUNRISE_ZIC;
    ASSERT_TRUE(std::filesystem::exists(zic)) << "zic (Debian's libc-bin) is missing: " << zic;
    for (const char* bloat : {"slim", "fat"})
      ASSERT_TRUE(run({zic, "-b", bloat, "-d", (folder_ / bloat).string(), source.string()})) << "zic -b " << bloat;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string folder(const char* bloat) const { return (folder_ / bloat).string(); }

  // The zone as the program finds it in one of the two folders.
  std::shared_ptr<const ZoneRules> zone(const char* bloat, const std::string& name) const {
    const ZoneLookup found = findZoneIn(folder(bloat), name);
    EXPECT_TRUE(found.rules) << name << ": " << found.message;
    return found.rules;
  }
  // The zone as the TZif reader reads the file, or nothing when it refuses it.
  std::optional<TzifZone> file(const char* bloat, const std::string& name) const {
    return TzifZone::parse(bytesOf(folder_ / bloat / name));
  }
  std::string footer(const char* bloat, const std::string& name) const {
    const std::string bytes = bytesOf(folder_ / bloat / name);
    const std::size_t lineStart = bytes.rfind('\n', bytes.size() - 2);
    return bytes.substr(lineStart + 1, bytes.size() - lineStart - 2);
  }

 private:
  std::filesystem::path folder_;
};

ZoneClock clockOf(double hours, bool summer) { return {static_cast<std::int32_t>(hours * 3600), summer}; }

// Switches after the last transition the slim files list: each one
// seen a second before and at its moment, from the footer's rule alone.
TEST_F(CompiledZones, FooterRuleGivesTheSwitchesAfterTheLastListedTransition) {
  const struct {
    const char* zone;
    std::int64_t moment;
    ZoneClock before, after;
  } cases[] = {
      {"Test/East", ut(2050, 3, 13, 7), clockOf(-5, false), clockOf(-4, true)},  // 13 March, 2:00
      {"Test/East", ut(2050, 11, 6, 6), clockOf(-4, true), clockOf(-5, false)},
      {"Test/East", ut(2100, 3, 14, 7), clockOf(-5, false), clockOf(-4, true)},  // no 29 February in 2100
      {"Test/East", ut(2100, 11, 7, 6), clockOf(-4, true), clockOf(-5, false)},
      {"Test/Sydney", ut(2050, 4, 2, 16), clockOf(11, true), clockOf(10, false)},  // 3 April, 3:00
      {"Test/Sydney", ut(2050, 10, 1, 16), clockOf(10, false), clockOf(11, true)},
      {"Test/Howe", ut(2050, 4, 2, 15), clockOf(11, true), clockOf(10.5, false)},
      {"Test/Howe", ut(2050, 10, 1, 15, 30), clockOf(10.5, false), clockOf(11, true)},
      {"Test/Nuuk", ut(2050, 3, 27, 1), clockOf(-2, false), clockOf(-1, true)},  // Saturday 23:00
      {"Test/Nuuk", ut(2050, 10, 30, 1), clockOf(-1, true), clockOf(-2, false)},
      {"Test/Zion", ut(2050, 3, 25, 0), clockOf(2, false), clockOf(3, true)},  // Friday 25 March, 2:00
      {"Test/Zion", ut(2050, 10, 29, 23), clockOf(3, true), clockOf(2, false)},
      {"Test/Zion", ut(2100, 3, 26, 0), clockOf(2, false), clockOf(3, true)},
      {"Test/Dublin", ut(2050, 3, 27, 1), clockOf(0, true), clockOf(1, false)},
      {"Test/Dublin", ut(2050, 10, 30, 1), clockOf(1, false), clockOf(0, true)},
      {"Test/Always", ut(2050, 1, 1, 5), clockOf(-4, true), clockOf(-4, true)},  // the new year of the rule
      {"Test/Always", ut(2050, 12, 31, 23), clockOf(-4, true), clockOf(-4, true)},
      {"Test/Always", ut(2048, 12, 31, 12), clockOf(-4, true), clockOf(-4, true)},  // the day after 29 February's 365th
      {"Test/Fixed", ut(2050, 7, 1, 0), clockOf(10, false), clockOf(10, false)},
      {"Test/Moon", ut(2046, 7, 2, 2), clockOf(1, false), clockOf(1, false)},
      {"Test/Listed", ut(2050, 3, 26, 0), clockOf(2, false), clockOf(3, true)},  // Saturday 26 March, 2:00
      {"Test/Listed", ut(2050, 10, 28, 23), clockOf(3, true), clockOf(2, false)},
  };
  for (const auto& c : cases) {
    const std::string where = std::string(c.zone) + " at " + std::to_string(c.moment) + ", footer " +
                              footer("slim", c.zone);
    const std::optional<TzifZone> slim = file("slim", c.zone);
    ASSERT_TRUE(slim) << where;
    ASSERT_LT(slim->lastTransition().value_or(0), c.moment - 1) << where;
    for (const char* bloat : {"slim", "fat"}) {
      const std::shared_ptr<const ZoneRules> rules = zone(bloat, c.zone);
      ASSERT_TRUE(rules);
      EXPECT_EQ(rules->at(c.moment - 1), c.before) << bloat << " " << where << ", a second before";
      EXPECT_EQ(rules->at(c.moment), c.after) << bloat << " " << where;
    }
  }
}

// Switches that a file lists before its last transition and its footer's
// rule does not make (a lunar calendar's months, a year of its own) keep
// the clock the file lists; the rule takes over after the last one only.
TEST_F(CompiledZones, ListedSwitchesComeBeforeTheFooterRule) {
  const struct {
    const char* zone;
    std::int64_t moment;
    ZoneClock listed;
  } cases[] = {
      {"Test/Moon", ut(2030, 1, 13, 2), clockOf(0, true)},
      {"Test/Moon", ut(2031, 2, 6, 1, 59, 59), clockOf(0, true)},
      {"Test/Moon", ut(2045, 7, 20, 12), clockOf(0, true)},
      {"Test/Moon", ut(2045, 8, 6, 2), clockOf(1, false)},  // the last transition
      {"Test/Listed", ut(2040, 3, 10, 0), clockOf(3, true)},
      {"Test/Listed", ut(2040, 4, 25, 12), clockOf(2, false)},
      {"Test/Listed", ut(2040, 5, 29, 23, 59, 59), clockOf(2, false)},
  };
  for (const auto& c : cases) {
    const std::string where = std::string(c.zone) + " at " + std::to_string(c.moment);
    for (const char* bloat : {"slim", "fat"}) {
      const std::optional<TzifZone> listed = file(bloat, c.zone);
      const std::shared_ptr<const ZoneRules> found = zone(bloat, c.zone);
      ASSERT_TRUE(listed && found) << bloat << " " << where;
      ASSERT_GE(listed->lastTransition().value_or(0), c.moment) << bloat << " " << where;
      EXPECT_EQ(listed->at(c.moment), c.listed) << bloat << " " << where;
      EXPECT_EQ(found->at(c.moment), c.listed) << bloat << " " << where;
    }
  }
  // The footers' own rules would have said otherwise at most of those
  // moments: the cases above show the listed switches, not the rule's.
  const std::optional<PosixZoneRule> moonRule = parsePosixZoneRule(footer("slim", "Test/Moon"));
  const std::optional<PosixZoneRule> listedRule = parsePosixZoneRule(footer("slim", "Test/Listed"));
  ASSERT_TRUE(moonRule && listedRule);
  EXPECT_EQ(moonRule->at(ut(2045, 7, 20, 12)), clockOf(1, false));
  EXPECT_EQ(listedRule->at(ut(2040, 4, 25, 12)), clockOf(3, true));
}

// A slim file leaves to the footer's rule what a fat one lists: both read
// the same clock at every hour from 1970 to 2040. The step is an hour and
// seven seconds, so that each minute of the hour comes round.
TEST_F(CompiledZones, SlimAndFatFilesGiveTheSameClocks) {
  int footerYears = 0;
  for (const char* name : kZones) {
    const std::optional<TzifZone> slim = file("slim", name);
    const std::optional<TzifZone> fat = file("fat", name);
    ASSERT_TRUE(slim && fat) << name;
    for (std::int64_t t = ut(1970, 1, 1, 0); t < ut(2040, 1, 1, 0); t += 3607)
      ASSERT_EQ(slim->at(t), fat->at(t)) << name << " at " << t << ", footer " << footer("slim", name);
    footerYears += static_cast<int>((ut(2037, 1, 1, 0) - slim->lastTransition().value_or(0)) / (365 * 86400));
  }
  EXPECT_GT(footerYears, 100) << "years the slim files leave to their rule and the fat ones list";
}

// The C library reads the same files to the same clocks, from 1900 to 2110
// (the rule of summer time all year as the format means it).
TEST_F(CompiledZones, AsTheCLibraryReadsThem) {
  for (const char* bloat : {"slim", "fat"}) {
    for (const char* name : kZones) {
      const std::optional<TzifZone> zone = file(bloat, name);
      ASSERT_TRUE(zone) << bloat << " " << name;
      const testing::CLibraryZone reference(folder(bloat) + "/" + name, footer(bloat, name), zone->lastTransition());
      for (std::int64_t t = ut(1900, 1, 1, 0); t < ut(2110, 1, 1, 0); t += 5 * 86400 + 3 * 3607)
        ASSERT_EQ(zone->at(t), reference.at(t)) << bloat << " " << name << " at " << t;
    }
  }
}

}  // namespace
}  // namespace sunrise
