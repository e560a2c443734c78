// The almanac against astronomy-engine 2.1.19, an ephemeris written
// independently of ERFA, on the table that make_fixture.sh makes: 1,200
// random dates from 1950 to 2100 at latitudes up to 72 degrees north and
// south.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "almanac/almanac.h"

namespace sunrise {
namespace {

// One row of the table. The optional fields are events that may not happen on the day; the others
// have a value in every row.
struct ReferenceCase {
  AlmanacRequest request;
  std::optional<double> moonRise, moonSet, moonTransit;
  double illumination = 0.0;
  // Compared with the almanac's phase enum cast to int, so the order of that enum and the numbers
  // in the table must stay in step.
  int phase[4] = {};
  double phaseMs[4] = {};
  double newMoonBeforeMs = 0.0;
  double gha = 0.0, declination = 0.0, altitude = 0.0, azimuth = 0.0;
  std::optional<double> twilight[8];  // sunrise, sunset, civil, nautical, astronomical: begin and end
  std::string name;
};

// An empty cell means that the event does not happen that day. Text that is no number makes
// std::stod throw, which fails the test that first reads the table.
std::optional<double> hoursOrNone(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return std::stod(text);
}

std::vector<ReferenceCase> readCases() {
  // A file that cannot be opened gives no lines and so an empty table, over which several of the
  // loops below would pass without checking anything; the test of the table's size catches that.
  std::ifstream in(SUNRISE_ALMANAC_FIXTURE);
  std::vector<ReferenceCase> cases;
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    // Remarks and blank lines are dropped before the header is looked for, so the header is the
    // first line left, wherever it stands.
    if (line.empty() || line[0] == '#') continue;
    if (header) {
      header = false;
      continue;
    }
    std::vector<std::string> cells;
    std::stringstream row(line);
    for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
    // std::getline gives no cell after a final tab, so a row whose last twilight time is empty
    // comes out one cell short. Padding restores it as an empty string, which hoursOrNone reads as
    // no event.
    cells.resize(32);
    ReferenceCase c;
    AlmanacRequest& r = c.request;
    r.year = std::stoi(cells[0]);
    r.month = std::stoi(cells[1]);
    r.day = std::stoi(cells[2]);
    r.place = {std::stod(cells[3]), std::stod(cells[4])};
    r.zoneOffsetHours = std::stoi(cells[5]);
    r.momentMinutes = std::stoi(cells[6]);
    c.moonRise = hoursOrNone(cells[7]);
    c.moonSet = hoursOrNone(cells[8]);
    c.moonTransit = hoursOrNone(cells[9]);
    c.illumination = std::stod(cells[10]);
    for (int i = 0; i < 4; ++i) {
      // Number and time alternate from cell 11 on: the last phase, i = 3, takes cells 17 and 18,
      // just before the new moon in cell 19.
      c.phase[i] = std::stoi(cells[11 + 2 * i]);
      c.phaseMs[i] = std::stod(cells[12 + 2 * i]);
    }
    c.newMoonBeforeMs = std::stod(cells[19]);
    c.gha = std::stod(cells[20]);
    c.declination = std::stod(cells[21]);
    c.altitude = std::stod(cells[22]);
    c.azimuth = std::stod(cells[23]);
    for (int i = 0; i < 8; ++i) c.twilight[i] = hoursOrNone(cells[24 + i]);
    c.name = cells[2] + "." + cells[1] + "." + cells[0] + ", " + cells[3] + " " + cells[4] + ", zone " + cells[5] +
             ", " + cells[6] + " min";
    cases.push_back(c);
  }
  return cases;
}

// The table is read once, at the first call, and shared by the tests as a constant.
const std::vector<ReferenceCase>& cases() {
  static const std::vector<ReferenceCase> table = readCases();
  return table;
}

constexpr double kMinute = 1.0 / 60.0;  // hours
constexpr double kUnixEpochJulianDate = 2440587.5;

// Both counts are in UTC, so only the unit and the origin change: 43,200,000 ms is half a day and
// gives 2440588.0.
double julianDateOfMs(double ms) { return kUnixEpochJulianDate + ms / 86400e3; }

// Whether a time of day lies within two minutes of the zone day's edges,
// where one ephemeris may put an event just inside the day and the other
// just outside.
bool nearDayEdge(double hours) { return hours < 2.0 * kMinute || hours > 24.0 - 2.0 * kMinute; }

// Compares one kind of event over the table: both found within the
// tolerance, or neither, or only one found near the day's edges.
struct EventTally {
  int compared = 0;
  int within = 0;
  std::vector<std::string> missed;  // found by one side only, away from the edges
  std::vector<std::string> outside;

  // When neither side finds the event nothing is counted, since they agree. A pair is counted in
  // compared and then in either within or outside; an event found by one side only goes to missed.
  void add(const std::string& name, std::optional<double> ours, std::optional<double> theirs, double tolerance) {
    if (ours && theirs) {
      ++compared;
      const double difference = *ours - *theirs;
      if (std::fabs(difference) <= tolerance)
        ++within;
      else
        outside.push_back(name + ": " + std::to_string(*ours) + " h against " + std::to_string(*theirs) + " h");
      return;
    }
    if (ours.has_value() != theirs.has_value()) {
      const double found = ours ? *ours : *theirs;
      // An event at 0.02 h, 1.2 minutes after midnight, is forgiven when only one side has it; one
      // at 0.05 h, 3 minutes after, is not.
      if (!nearDayEdge(found))
        missed.push_back(name + (ours ? ": only the almanac finds " : ": only the ephemeris finds ") +
                         std::to_string(found) + " h");
    }
  }
};

std::string listOf(const std::vector<std::string>& lines) {
  std::string out;
  // Twelve lines at most, so that a failure across the whole table stays readable.
  for (std::size_t i = 0; i < lines.size() && i < 12; ++i) out += "  " + lines[i] + "\n";
  return out;
}

// The latitudes asked for here are those that the Moon test puts in its polar tally, so that tally
// has cases from both hemispheres.
TEST(AlmanacAgainstEphemeris, TheTableHoldsAThousandCasesAndMore) {
  ASSERT_GE(cases().size(), 1000u);
  bool north = false, south = false;
  for (const ReferenceCase& c : cases()) {
    north = north || c.request.place.latitude > 65.0;
    south = south || c.request.place.latitude < -65.0;
  }
  EXPECT_TRUE(north && south);
}

TEST(AlmanacAgainstEphemeris, MoonRiseSetAndTransit) {
  EventTally low, high;
  for (const ReferenceCase& c : cases()) {
    const AlmanacOutcome outcome = computeAlmanac(c.request);
    ASSERT_TRUE(outcome.dateExists) << c.name;
    const MoonDay& m = outcome.almanac.moon;
    const bool polar = std::fabs(c.request.place.latitude) > 65.0;
    EventTally& tally = polar ? high : low;
    // Near the poles the Moon meets the horizon at a shallow angle, so the same small error in its
    // height shifts the time by more; the tolerance is doubled there.
    const double tolerance = polar ? 2.0 * kMinute : kMinute;
    tally.add(c.name + " rise", m.rise, c.moonRise, tolerance);
    tally.add(c.name + " set", m.set, c.moonSet, tolerance);
    tally.add(c.name + " transit", m.transit, c.moonTransit, tolerance);
  }
  for (const EventTally* tally : {&low, &high}) {
    // Without this an empty tally would pass the next check, as 0 >= 0.
    ASSERT_GT(tally->compared, 0);
    // One time in a hundred may lie beyond the tolerance, but an event found by one side only,
    // away from midnight, is not forgiven.
    EXPECT_GE(tally->within, 0.99 * tally->compared) << listOf(tally->outside);
    EXPECT_TRUE(tally->missed.empty()) << listOf(tally->missed);
  }
}

TEST(AlmanacAgainstEphemeris, MoonIlluminationAgeAndPhases) {
  for (const ReferenceCase& c : cases()) {
    const MoonDay m = computeAlmanac(c.request).almanac.moon;
    EXPECT_NEAR(m.illumination, c.illumination, 0.005) << c.name;
    // The moment is given as minutes of the zone day, so it is added to the UTC Julian date at
    // which that day starts; the age is then a plain difference in days.
    const double momentUtc = zoneDayStart(c.request.year, c.request.month, c.request.day, c.request.zoneOffsetHours)
                                 .julianDateUtc +
                             c.request.momentMinutes / 1440.0;
    EXPECT_NEAR(m.ageDays, momentUtc - julianDateOfMs(c.newMoonBeforeMs), 1.0 / 1440.0) << c.name;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(static_cast<int>(m.nextPhases[i].phase), c.phase[i]) << c.name << ", phase " << i;
      EXPECT_NEAR(m.nextPhases[i].julianDateUtc, julianDateOfMs(c.phaseMs[i]), 1.0 / 1440.0)
          << c.name << ", phase " << i;
    }
  }
}

TEST(AlmanacAgainstEphemeris, SunAtTheMoment) {
  constexpr double kTenthArcmin = 0.1 / 60.0;
  for (const ReferenceCase& c : cases()) {
    const SunMoment s = computeAlmanac(c.request).almanac.sun;
    // Hour angles of 359.999° and 0.001° are 0.002° apart, not 359.998°, hence the folding.
    const double ghaDifference = std::remainder(s.greenwichHourAngle - c.gha, 360.0);
    EXPECT_LE(std::fabs(ghaDifference), kTenthArcmin) << c.name << ": GHA " << s.greenwichHourAngle << " against "
                                                      << c.gha;
    EXPECT_NEAR(s.declination, c.declination, kTenthArcmin) << c.name;
    // The equation of time from the ephemeris's hour angle: apparent solar
    // time at Greenwich minus UT.
    const double universalHours = std::fmod(c.request.momentMinutes / 60.0 - c.request.zoneOffsetHours + 48.0, 24.0);
    // The hour angle over 15 is the hours since apparent noon, so 12 is added to count from
    // midnight. With an angle of 0° at 12:03 UT the result is -3 minutes.
    const double theirs = std::remainder(c.gha / 15.0 + 12.0 - universalHours, 24.0) * 60.0;
    EXPECT_NEAR(s.equationOfTimeMinutes, theirs, 1.0 / 60.0) << c.name;
    if (c.altitude > 5.0) {
      EXPECT_NEAR(s.altitude, c.altitude, kTenthArcmin) << c.name;
      // The azimuth as an arc on the sky: near the zenith a tenth of an arc
      // minute of the Sun's place turns the azimuth by much more.
      const double azimuthArc = std::remainder(s.azimuth - c.azimuth, 360.0) * std::cos(c.altitude * 0.017453292519943295);
      // At an altitude of 80° the cosine is 0.174, so azimuths may differ by nearly 0.6 arc
      // minutes and still be within a tenth on the sky.
      EXPECT_LE(std::fabs(azimuthArc), kTenthArcmin) << c.name << ": azimuth " << s.azimuth << " against " << c.azimuth;
    }
  }
}

TEST(AlmanacAgainstEphemeris, TwilightCrossings) {
  EventTally tally;
  for (const ReferenceCase& c : cases()) {
    const Twilight t = computeAlmanac(c.request).almanac.twilight;
    // The order must be that of the table's twilight cells, where level i begins at 2i and ends at
    // 2i + 1: nautical, i = 2, takes 4 and 5.
    const TwilightLevel* levels[] = {&t.sun, &t.civil, &t.nautical, &t.astro};
    for (int i = 0; i < 4; ++i) {
      tally.add(c.name + " level " + std::to_string(levels[i]->altitude) + " up", levels[i]->begin, c.twilight[2 * i],
                kMinute);
      tally.add(c.name + " level " + std::to_string(levels[i]->altitude) + " down", levels[i]->end,
                c.twilight[2 * i + 1], kMinute);
    }
  }
  // No share of outliers is allowed here, unlike for the Moon: each crossing found by both must
  // agree within the minute.
  EXPECT_EQ(tally.within, tally.compared) << listOf(tally.outside);
  EXPECT_TRUE(tally.missed.empty()) << listOf(tally.missed);
}

}  // namespace
}  // namespace sunrise
