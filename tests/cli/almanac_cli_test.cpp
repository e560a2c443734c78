// sunrise-cli --almanac: its options, its refusals and what it prints.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_args.h"
#include "cli/cli_run.h"

namespace sunrise {
namespace {

using Args = std::vector<std::string>;

// The extra options go after those of the place, so the place's options keep their positions;
// tests below replace them by index.
Args withPlace(Args place, const Args& more) {
  place.insert(place.end(), more.begin(), more.end());
  return place;
}

// The order matters: 0 is the day, 1 the month, 2 the year, 3 the degrees of latitude and 9 the
// zone.
Args moscow(const Args& more = {}) {
  return withPlace({"--day=1", "--month=1", "--year=2024", "--lat-deg=55", "--lat-min=45", "--lat-side=N",
                    "--lon-deg=37", "--lon-min=37", "--lon-side=E", "--zone=3"},
                   more);
}

Args murmansk(const Args& more = {}) {
  return withPlace({"--day=21", "--month=12", "--year=2024", "--lat-deg=68", "--lat-min=59", "--lat-side=N",
                    "--lon-deg=33", "--lon-min=06", "--lon-side=E", "--zone=3"},
                   more);
}

struct Output {
  int status = 0;
  std::string out, err;
};

// Goes from the arguments to the exit status and both outputs without starting a process. When
// parsing already settles the matter, its own status and texts are the result and nothing is
// computed.
Output run(const Args& args) {
  const CliArguments parsed = parseCliArguments(args, ".");
  if (!parsed.run) return {parsed.status, parsed.out, parsed.err};
  std::ostringstream out, err;
  // The almanac has a runner of its own, so the same place with and without --almanac takes two
  // paths, whose outputs the tests below compare.
  const int status = parsed.request.almanac ? runAlmanacCli(parsed.request, out, err) : runCli(parsed.request, out, err);
  return {status, out.str(), err.str()};
}

struct UsageCase {
  Args args;
  std::string message;
};

TEST(AlmanacCli, OutOfRangeOptionsAreUsageErrors) {
  // The faulty value is quoted in the message just as it was typed, even when it is empty. The
  // last three cases are about options that do not go together, not about values.
  const UsageCase cases[] = {
      {moscow({"--almanac", "--at=24:00"}), "Параметр --at: «24:00» — не время зоны от 00:00 до 23:59 (ЧЧ:ММ)."},
      {moscow({"--almanac", "--at=12:60"}), "Параметр --at: «12:60» — не время зоны от 00:00 до 23:59 (ЧЧ:ММ)."},
      {moscow({"--almanac", "--at=7:5"}), "Параметр --at: «7:5» — не время зоны от 00:00 до 23:59 (ЧЧ:ММ)."},
      {moscow({"--almanac", "--at=-1:00"}), "Параметр --at: «-1:00» — не время зоны от 00:00 до 23:59 (ЧЧ:ММ)."},
      {moscow({"--almanac", "--bearing=360.1"}), "Параметр --bearing: «360.1» — не пеленг в градусах от 0 до 360."},
      {moscow({"--almanac", "--bearing=-5"}), "Параметр --bearing: «-5» — не пеленг в градусах от 0 до 360."},
      {moscow({"--almanac", "--bearing=1e2"}), "Параметр --bearing: «1e2» — не пеленг в градусах от 0 до 360."},
      {moscow({"--almanac", "--bearing=nan"}), "Параметр --bearing: «nan» — не пеленг в градусах от 0 до 360."},
      {moscow({"--almanac", "--eye-height=100,5"}),
       "Параметр --eye-height: «100,5» — не высота глаза в метрах от 0 до 100."},
      {moscow({"--almanac", "--eye-height="}), "Параметр --eye-height: «» — не высота глаза в метрах от 0 до 100."},
      {moscow({"--at=12:00"}), "Параметр --at действует только вместе с --almanac."},
      {moscow({"--bearing=10"}), "Параметр --bearing действует только вместе с --almanac."},
      {moscow({"--almanac", "--year-report"}), "Параметр --almanac не задают вместе с --year-report или --year-chart."},
  };
  for (const UsageCase& c : cases) {
    const Output o = run(c.args);
    // Status 2 marks a command line that cannot be used; fields that are read but then refused
    // give 1, as the tests below expect. The last argument names the failing case, being the
    // option at fault or next to it.
    EXPECT_EQ(o.status, 2) << c.args.back();
    EXPECT_EQ(o.err, c.message + "\nСправка: sunrise-cli --help\n") << c.args.back();
  }
}

TEST(AlmanacCli, OptionsAreReadAsGiven) {
  // The hour may have one digit but the minutes need two, as 7:5 is refused above. A comma serves
  // as the decimal sign, so 100,5 is refused above for its size and not for its form.
  const CliArguments parsed = parseCliArguments(moscow({"--almanac", "--at=7:05", "--bearing=12,5", "--eye-height=0"}), ".");
  ASSERT_TRUE(parsed.run) << parsed.err;
  EXPECT_EQ(parsed.request.almanacOptions.momentMinutes, 7 * 60 + 5);
  EXPECT_EQ(parsed.request.almanacOptions.observedBearing, 12.5);
  // Zero is a height that was given, and the lower limit belongs to the range.
  EXPECT_EQ(parsed.request.almanacOptions.eyeHeightMetres, 0.0);
}

TEST(AlmanacCli, RefusedFieldsGetTheComputeCommandsMessage) {
  // The zone, the days of April, the latitude's range.
  Args zone = moscow(), april = moscow(), latitude = moscow();
  zone[9] = "--zone=9";
  april[0] = "--day=31";
  april[1] = "--month=4";
  latitude[3] = "--lat-deg=95";
  // Each set of arguments runs first without --almanac, and what that prints as its error is the
  // text expected from the almanac. The wording is therefore not repeated here and may change in
  // one place.
  for (const Args& args : {zone, april, latitude}) {
    Args almanac = args;
    almanac.push_back("--almanac");
    const Output compute = run(args);
    const Output o = run(almanac);
    EXPECT_EQ(o.status, 1);
    // Without --json a refusal leaves standard output empty; with it an object is still printed,
    // and its almanac is null.
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, compute.err);
    almanac.push_back("--json");
    const nlohmann::json j = nlohmann::json::parse(run(almanac).out);
    EXPECT_TRUE(j["almanac"].is_null());
  }
}

TEST(AlmanacCli, ADateTheCalendarDoesNotHaveIsRefused) {
  Args args = moscow({"--almanac"});
  // The three replaced options make 29 February 2100. Here the refusal has a text of its own,
  // which names the date, instead of the Compute command's message.
  args[0] = "--day=29";
  args[1] = "--month=2";
  args[2] = "--year=2100";
  const Output o = run(args);
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "В 2100 году нет 29 февраля: альманах на эту дату не рассчитывается.\n");
}

TEST(AlmanacCli, PolarNightTwilightsBesideTheWindowsLabels) {
  const Output o = run(murmansk({"--almanac", "--json"}));
  ASSERT_EQ(o.status, 0) << o.err;
  const nlohmann::json j = nlohmann::json::parse(o.out);
  // The labels of the Compute command stay as they are.
  const Output plain = run(murmansk({"--json"}));
  // With the almanac taken out, the object must equal that of a plain --json run: the option may
  // add its one key but change nothing else.
  nlohmann::json without = j;
  without.erase("almanac");
  EXPECT_EQ(without, nlohmann::json::parse(plain.out));
  // Laid out byte for byte as nlohmann's dump lays out what it reads.
  EXPECT_EQ(o.out, nlohmann::ordered_json::parse(o.out).dump(2) + "\n");
  // The text is looked for among all the labels, so the test does not depend on which control
  // shows it.
  bool polarNight = false;
  for (const auto& [control, text] : j["labels"].items()) polarNight = polarNight || text == "Полярная ночь!";
  EXPECT_TRUE(polarNight);
  const nlohmann::json& t = j["almanac"]["twilight"];
  // A crossing that does not happen is null, and sunAbove then tells whether the Sun stayed below
  // the level or above it.
  EXPECT_EQ(t["sunrise"], nullptr);
  EXPECT_EQ(t["sunAbove"], "never");
  // Times are rounded to the nearest minute, not cut: the reference 10.3754 h is 10:22.5 and
  // prints as 10:23, while 15.1528 h is 15:09.2 and prints as 15:09.
  EXPECT_EQ(t["civilBegin"], "10:23");
  EXPECT_EQ(t["civilEnd"], "15:09");
  EXPECT_EQ(t["nauticalBegin"], "08:45");
  EXPECT_EQ(t["nauticalEnd"], "16:47");
  EXPECT_EQ(t["civilAbove"], "crosses");
}

TEST(AlmanacCli, CompassErrorIsTheTrueBearingMinusTheObservedOne) {
  // One bearing on either side of the true one, so that both signs of the error are seen.
  for (const std::string observed : {"170", "175.5"}) {
    const Output o = run(moscow({"--almanac", "--json", "--bearing=" + observed}));
    const nlohmann::json sun = nlohmann::json::parse(o.out)["almanac"]["sun"];
    // Both numbers come from the same output. The difference is only a few degrees, so it needs no
    // folding at north.
    EXPECT_NEAR(sun["compassError"].get<double>(), sun["azimuth"].get<double>() - std::stod(observed), 1e-3);
    const Output text = run(moscow({"--almanac", "--bearing=" + observed}));
    // 172.3° true at noon: 2.3° east of 170, 3.2° west of 175.5.
    const std::string expected = observed == "170" ? "Поправка компаса: 2.3° E" : "Поправка компаса: 3.2° W";
    // In the text the sign becomes a letter, E for a positive error and W for a negative one, and
    // the number is printed without it.
    EXPECT_NE(text.out.find(expected), std::string::npos) << text.out;
  }
}

TEST(AlmanacCli, JsonNamesOfTheAlmanac) {
  const nlohmann::json a = nlohmann::json::parse(run(moscow({"--almanac", "--json"})).out)["almanac"];
  const std::vector<std::string> moon = {"rise",         "set",     "transit", "riseAzimuth", "setAzimuth",
                                         "illumination", "ageDays", "phase",   "nextPhases"};
  const std::vector<std::string> sun = {"gha",          "declination",        "equationOfTimeMinutes",
                                        "semiDiameterArcmin", "meridianPassage", "noonAltitude",
                                        "altitude",     "altitudeRefracted",  "azimuth",
                                        "amplitudeCelestial", "amplitudeVisible", "compassError"};
  const std::vector<std::string> twilight = {"sunrise",       "sunset",      "civilBegin", "civilEnd",
                                             "nauticalBegin", "nauticalEnd", "astroBegin", "astroEnd",
                                             "sunAbove",      "civilAbove",  "nauticalAbove", "astroAbove"};
  // Collects the keys of one object. nlohmann::json keeps them sorted, which is why the expected
  // lists are sorted before they are compared.
  const auto names = [](const nlohmann::json& object) {
    std::vector<std::string> out;
    for (const auto& [name, value] : object.items()) out.push_back(name);
    return out;
  };
  // Ordered as written; nlohmann::json (unordered) sorts, so compare sorted.
  auto sorted = [](std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  // The lists must match exactly, so a key that is added fails here just as one that is lost or
  // renamed does.
  EXPECT_EQ(names(a["moon"]), sorted(moon));
  EXPECT_EQ(names(a["sun"]), sorted(sun));
  EXPECT_EQ(names(a["twilight"]), sorted(twilight));
  EXPECT_EQ(a["moon"]["nextPhases"].size(), 4u);
  // On 1 January the Moon is waning, with the last quarter still to come, so the new moon is the
  // second of the next phases, at index 1. Its time is that of the zone: 14:57 in zone 3 is 11:57
  // UTC.
  EXPECT_EQ(a["moon"]["nextPhases"][1]["name"], "новолуние");
  EXPECT_EQ(a["moon"]["nextPhases"][1]["date"], "2024-01-11");
  EXPECT_EQ(a["moon"]["nextPhases"][1]["time"], "14:57");
  EXPECT_EQ(a["moon"]["phase"], "убывающая луна");
}

}  // namespace
}  // namespace sunrise
