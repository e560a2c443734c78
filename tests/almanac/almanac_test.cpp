/*
 * Runs computeAlmanac on requests for two fixed places and days, and checks the twilight and
 * compass results against reference times or against relations between the results themselves.
 * Further tests call the date conversions, the Delta T function and the crossing search directly,
 * the last with made-up functions whose passages can be worked out by hand. Each test builds its
 * own request or function and changes only the fields it is about, so the tests share no state and
 * may run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "almanac/almanac.h"
#include "almanac/crossings.h"
#include "almanac/delta_t.h"

namespace sunrise {
namespace {

constexpr double kMinute = 1.0 / 60.0;  // hours

// Degrees and minutes become decimal degrees, 55°45′ giving 55.75, with north and east positive.
// The moment, the observed bearing and the eye height keep their defaults, and tests below rely on
// that.
AlmanacRequest moscowWorkedExample() {
  AlmanacRequest r;
  r.year = 2024;
  r.month = 1;
  r.day = 1;
  r.place = {55.0 + 45.0 / 60.0, 37.0 + 37.0 / 60.0};
  r.zoneOffsetHours = 3.0;
  return r;
}

// The Sun stays below the horizon on this day yet still crosses the civil level, so one request
// serves both for a level never reached and for one that is crossed.
AlmanacRequest murmanskWinterSolstice() {
  AlmanacRequest r;
  r.year = 2024;
  r.month = 12;
  r.day = 21;
  r.place = {68.0 + 59.0 / 60.0, 33.0 + 6.0 / 60.0};
  r.zoneOffsetHours = 3.0;
  return r;
}

// Zone times (hours) that astronomy-engine 2.1.19 gives for the same days.
struct TwilightCase {
  // NAN as the sunrise means that no sunrise or sunset is expected; the loop then checks the stay
  // and never reads the sunset.
  std::string name;
  AlmanacRequest request;
  double sunrise, sunset, civilBegin, civilEnd, nauticalBegin, nauticalEnd;
};

TEST(Almanac, TwilightOfTheWorkedExampleAndOfThePolarNight) {
  const TwilightCase cases[] = {
      {"1 Jan 2024, 55°45′ N 37°37′ E", moscowWorkedExample(), 8.0 + 59.2 / 60.0, 16.0 + 6.6 / 60.0,
       8.0 + 12.8 / 60.0, 16.0 + 53.0 / 60.0, 7.0 + 24.3 / 60.0, 17.0 + 41.5 / 60.0},
      {"21 Dec 2024, 68°59′ N 33°06′ E", murmanskWinterSolstice(), NAN, NAN, 10.3754, 15.1528, 8.7481, 16.7801},
  };
  for (const TwilightCase& c : cases) {
    const Twilight t = computeAlmanac(c.request).almanac.twilight;
    if (std::isnan(c.sunrise)) {
      EXPECT_EQ(t.sun.stay, LevelStay::Never) << c.name;
      EXPECT_FALSE(t.sun.begin || t.sun.end) << c.name;
    } else {
      // A missing crossing becomes -1, which is hours away from the expected times, so the
      // comparison fails instead of reading an empty optional.
      EXPECT_NEAR(t.sun.begin.value_or(-1), c.sunrise, kMinute) << c.name;
      EXPECT_NEAR(t.sun.end.value_or(-1), c.sunset, kMinute) << c.name;
    }
    EXPECT_NEAR(t.civil.begin.value_or(-1), c.civilBegin, kMinute) << c.name;
    EXPECT_NEAR(t.civil.end.value_or(-1), c.civilEnd, kMinute) << c.name;
    EXPECT_NEAR(t.nautical.begin.value_or(-1), c.nauticalBegin, kMinute) << c.name;
    EXPECT_NEAR(t.nautical.end.value_or(-1), c.nauticalEnd, kMinute) << c.name;
    // The table holds no astronomical times, so only the kind of passage is checked here.
    EXPECT_EQ(t.astro.stay, LevelStay::Crosses) << c.name;
  }
}

TEST(Almanac, TheTwilightFieldMovesTheCivilLevel) {
  AlmanacRequest r = murmanskWinterSolstice();
  r.civilAltitude = -7;
  const Twilight t = computeAlmanac(r).almanac.twilight;
  EXPECT_EQ(t.civil.altitude, -7.0);
  // A degree lower: the morning crossing earlier, the evening one later.
  EXPECT_LT(*t.civil.begin, 10.3754 - 10.0 * kMinute);
  EXPECT_GT(*t.civil.end, 15.1528 + 10.0 * kMinute);
}

TEST(Almanac, WhiteNightsKeepTheSunAboveTheLowerLevelsAllDay) {
  AlmanacRequest r = murmanskWinterSolstice();
  // 21 June at the same place: the Sun stays above even the nautical level, so there is no time to
  // report for either end.
  r.month = 6;
  const Twilight t = computeAlmanac(r).almanac.twilight;
  EXPECT_EQ(t.sun.stay, LevelStay::Always);
  EXPECT_EQ(t.nautical.stay, LevelStay::Always);
  EXPECT_FALSE(t.nautical.begin || t.nautical.end);
}

struct CompassCase {
  std::string name;
  int momentMinutes;
  double observed;
  BearingReference reference;
};

TEST(Almanac, CompassErrorIsTheTrueBearingMinusTheObservedOne) {
  const CompassCase cases[] = {
      {"noon, Sun up: its bearing at the moment", 12 * 60, 170.0, BearingReference::SunAtMoment},
      {"night, Sun down: the visible sunrise", 2 * 60, 130.0, BearingReference::VisibleSunrise},
      {"an observed bearing across north", 12 * 60, 359.5, BearingReference::SunAtMoment},
  };
  for (const CompassCase& c : cases) {
    // A fresh request for each case, so that no moment or bearing carries over from the one
    // before.
    AlmanacRequest r = moscowWorkedExample();
    r.momentMinutes = c.momentMinutes;
    r.observedBearing = c.observed;
    const CompassCheck check = computeAlmanac(r).almanac.compass;
    ASSERT_EQ(check.reference, c.reference) << c.name;
    ASSERT_TRUE(check.trueBearing && check.compassError) << c.name;
    // The difference is folded into half a turn either way. In the last case the true bearing is
    // about 172.3°, and 172.3 - 359.5 = -187.2 becomes 172.8.
    const double expected = std::remainder(*check.trueBearing - c.observed, 360.0);
    EXPECT_NEAR(*check.compassError, expected, 1e-9) << c.name;
    // The range is open at -180 and closed at 180, so a bearing exactly opposite has one value and
    // not two.
    EXPECT_GT(*check.compassError, -180.0) << c.name;
    EXPECT_LE(*check.compassError, 180.0) << c.name;
  }
}

TEST(Almanac, TheVisibleSunriseComesEarlierAndFurtherFromEast) {
  const CompassCheck c = computeAlmanac(moscowWorkedExample()).almanac.compass;
  ASSERT_TRUE(c.riseCelestial && c.riseVisible && c.setCelestial && c.setVisible);
  // On 1 January at 55°45′ N the Sun rises south of east: the visible
  // sunrise, earlier, is further north by 1.7°.
  EXPECT_NEAR(*c.riseCelestial - *c.riseVisible, 1.7, 0.3);
  // Bearings grow clockwise from north, so further north means a smaller bearing in the east but a
  // larger one in the west; the subtraction is therefore turned round for sunset.
  EXPECT_NEAR(*c.setVisible - *c.setCelestial, 1.7, 0.3);
  // The request sets no eye height, so this also pins the default: 1.76 · √10 is about 5.57 arc
  // minutes.
  EXPECT_NEAR(c.dipArcmin, 1.76 * std::sqrt(10.0), 1e-12);
}

TEST(Almanac, NoCompassErrorWithoutTheSunOrWithoutABearing) {
  AlmanacRequest r = murmanskWinterSolstice();
  // At 22:00 in the polar night the Sun is down and has no sunrise that day to fall back on, so
  // even a given bearing yields no error.
  r.momentMinutes = 22 * 60;
  r.observedBearing = 180.0;
  CompassCheck c = computeAlmanac(r).almanac.compass;
  EXPECT_EQ(c.reference, BearingReference::None);
  EXPECT_FALSE(c.compassError);
  r = moscowWorkedExample();
  c = computeAlmanac(r).almanac.compass;
  EXPECT_TRUE(c.trueBearing);
  EXPECT_FALSE(c.compassError);
}

TEST(Almanac, ADateTheGregorianCalendarDoesNotHaveIsNotComputed) {
  // 2100 divides by 100 but not by 400, so it is no leap year, while 2024 is.
  EXPECT_FALSE(zoneDayStart(2100, 2, 29, 3.0).exists);
  EXPECT_TRUE(zoneDayStart(2024, 2, 29, 3.0).exists);
  AlmanacRequest r = moscowWorkedExample();
  r.year = 2100;
  r.month = 2;
  r.day = 29;
  EXPECT_FALSE(computeAlmanac(r).dateExists);
}

TEST(Almanac, ZoneDateTimeRoundsToTheMinuteAcrossMidnight) {
  const double start = zoneDayStart(2024, 12, 31, 3.0).julianDateUtc;
  // 1439.7 minutes after midnight round to 1440, which is minute 0 of the next day, so the day,
  // the month and the year must all carry over.
  ZoneDateTime z = zoneDateTimeOf(start + (24.0 * 60.0 - 0.3) / 1440.0, 3.0);
  EXPECT_EQ(z.year, 2025);
  EXPECT_EQ(z.month, 1);
  EXPECT_EQ(z.day, 1);
  EXPECT_EQ(z.minutes, 0);
  z = zoneDateTimeOf(start + 90.4 / 1440.0, 3.0);
  EXPECT_EQ(z.day, 31);
  EXPECT_EQ(z.minutes, 90);
}

TEST(Almanac, DeltaTFollowsTheEspenakMeeusPolynomials) {
  // Values of the published table's own pieces at their reference years.
  EXPECT_NEAR(deltaTSeconds(1950.0), 29.07, 1e-9);
  EXPECT_NEAR(deltaTSeconds(1975.0), 45.45, 1e-9);
  EXPECT_NEAR(deltaTSeconds(2000.0), 63.86, 1e-9);
  // The piece in force from 2005 counts years from 2000, so t = 24 and the sum is about 73.87 s.
  // The year 2000 itself falls in the piece before, which has another constant.
  EXPECT_NEAR(deltaTSeconds(2024.0), 62.92 + 24.0 * 0.32217 + 576.0 * 0.005589, 1e-9);
  // The pieces meet within a second at their joins.
  for (double join : {1600.0, 1700.0, 1800.0, 1860.0, 1900.0, 1920.0, 1941.0, 1961.0, 1986.0, 2005.0, 2050.0, 2150.0})
    EXPECT_NEAR(deltaTSeconds(join - 1e-9), deltaTSeconds(join), 1.0) << join;
}

TEST(Crossings, ALevelTouchedOnlyBetweenTwoSamplesIsFound) {
  // Peaks of 1.0 between the hourly samples, which are all below the level
  // of 0.999; at 12:30 the two samples either side are at the same height.
  for (const double peak : {12.4, 12.5, 0.3, 23.8}) {
    const TimeFunction f = [peak](double t) { return 1.0 - (t - peak) * (t - peak) * 0.02; };
    const std::vector<Sample> samples = monotoneSamples(f, 0.0, 24.0, 1.0);
    const std::vector<Crossing> found = crossingsOf(f, samples, 0.999, -1.0, 25.0);
    ASSERT_EQ(found.size(), 2u) << "peak at " << peak;
    EXPECT_EQ(found[0].direction, 1);
    EXPECT_EQ(found[1].direction, -1);
    // The parabola is 0.001 below its top at √(0.001 / 0.02), about 0.224 h, either side: a peak
    // at 12.4 passes the level at 12.176 and 12.624, both between the samples at 12 and 13.
    const double halfWidth = std::sqrt(0.001 / 0.02);
    EXPECT_NEAR(found[0].t, peak - halfWidth, 1.0 / 3600.0) << "peak at " << peak;
    EXPECT_NEAR(found[1].t, peak + halfWidth, 1.0 / 3600.0) << "peak at " << peak;
  }
}

TEST(Crossings, TheJumpOfAnAngleFromPiToMinusPiIsNoPassage) {
  // An hour angle 12 hours off: it jumps at 06:00 and passes 0 at 18:00.
  const TimeFunction angle = [](double t) { return std::remainder((t - 18.0) * 0.2617993877991494, 6.283185307179586); };
  // The angle climbs from π/2 at 00:00 to π, drops to -π at 06:00 and climbs again to 0 at 18:00.
  // A search that looked only for a change of sign would take the drop for a passage.
  const std::optional<double> t = firstZeroUpward(angle, 0.0, 24.0, 1.0);
  ASSERT_TRUE(t);
  EXPECT_NEAR(*t, 18.0, 1.0 / 3600.0);
}

}  // namespace
}  // namespace sunrise
