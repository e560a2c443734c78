/*
 * Checks how a day is classified from its declination, latitude and twilight durations. Some tests
 * run the whole calculation from typed fields; others fill a DayResult by hand and call
 * classifyDay, to reach exact boundaries that real dates seldom hit. A negative duration stands
 * for twilight that lasts all night, and the all-night flags follow from that sign.
 */
#include "solar/day_kind.h"

#include <gtest/gtest.h>

#include "common/numeric.h"
#include "solar/fixtures.h"

namespace sunrise {
namespace {

using testing::dayOf;
using testing::Typed;

TEST(DayKind, KindsAndCriticalAltitudes) {
  struct Case {
    const char* name;
    Typed typed;
    DayKind kind;
    double critical;
    bool nauticalAllNight, astroAllNight;
  };
  // In summer the critical altitude is the Sun's height at midnight, |latitude| + |declination| -
  // 90: 55.75 + 23.44 - 90 = -10.81. In winter it is the height at noon, 90 - |latitude| -
  // |declination|: 90 - 67 - 23.09 = -0.09. The southern rows need the absolute values.
  const Case cases[] = {
      {"21 Jun 2024, 55°45′ N", {"21", "6", "2024", "55", "45", "N", "37", "37", "E", "3"},
       DayKind::TwilightNight, -10.81, true, true},
      {"21 Jun 2024, 59°57′ N", {"21", "6", "2024", "59", "57", "N", "30", "19", "E", "3"},
       DayKind::TwilightNight, -6.61, true, true},
      {"21 Jun 2024, 62° N", {"21", "6", "2024", "62", "0", "N", "30", "0", "E", "3"},
       DayKind::WhiteNights, -4.56, true, true},
      {"21 Jun 2024, 50° N", {"21", "6", "2024", "50", "0", "N", "30", "0", "E", "3"},
       DayKind::Normal, -16.56, false, true},
      {"21 Dec 2024, 35° S", {"21", "12", "2024", "35", "0", "S", "18", "0", "E", "2"},
       DayKind::Normal, -31.56, false, false},
      {"21 Dec 2024, 62° S", {"21", "12", "2024", "62", "0", "S", "18", "0", "E", "2"},
       DayKind::WhiteNights, -4.56, true, true},
      {"12 Dec 2024, 67°00′ N 30° E", {"12", "12", "2024", "67", "00", "N", "30", "0", "E", "3"},
       DayKind::WhiteTwilightDay, -0.09, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DayResult r = dayOf(c.typed);
    EXPECT_EQ(r.kind, c.kind) << dayKindName(r.kind);
    // The sum carries binary rounding noise, so it is compared at two decimals.
    EXPECT_EQ(roundEven(r.criticalAltitude, 2), c.critical);
    EXPECT_EQ(r.nauticalAllNight, c.nauticalAllNight);
    EXPECT_EQ(r.astroAllNight, c.astroAllNight);
  }
}

TEST(DayKind, WhiteTwilightDayNearThePolarCircle) {
  const DayResult r = dayOf({"12", "12", "2024", "67", "00", "N", "30", "0", "E", "3"});
  EXPECT_EQ(r.declination, -23.09);
  // A cosine below 1 passes the polar night test, so this day has a sunrise although the noon
  // altitude is -0.09.
  EXPECT_NEAR(r.riseCosine, 0.965, 5e-4);
  EXPECT_EQ(r.civilMinutes, 117);
}

TEST(DayKind, SixtyTwoNorthHasCivilTwilightAllNight) {
  const DayResult r = dayOf({"21", "6", "2024", "62", "0", "N", "30", "0", "E", "3"});
  // The raw duration keeps its sign for the classification; only the shown value is held at 0.
  EXPECT_LT(r.civilMinutes, 0);
  EXPECT_EQ(r.civilShownMinutes, 0);
}

TEST(DayKind, NoSummerOrWinterKindOnTheEquator) {
  for (const char* month : {"3", "6", "9", "12"}) {
    const DayResult r = dayOf({"21", month, "2024", "0", "00", "N", "30", "0", "E", "2"});
    EXPECT_EQ(r.kind, DayKind::Normal) << "month " << month;
    EXPECT_EQ(r.criticalAltitude, 0.0);
  }
}

TEST(DayKind, ZeroDeclinationIsNormalEverywhere) {
  // Declination 0 belongs to neither season, so even these negative durations must not produce a
  // summer kind.
  DayResult r;
  r.declination = 0.0;
  r.civilMinutes = -50;
  r.nauticalMinutes = -400;
  r.astroMinutes = -400;
  classifyDay(62.0, EventsOutcome::EventsComputed, r);
  EXPECT_EQ(r.kind, DayKind::Normal);
  EXPECT_TRUE(r.nauticalAllNight);
  EXPECT_TRUE(r.astroAllNight);
}

TEST(DayKind, TwilightDayWhenCivilTwilightHasNoLength) {
  DayResult r;
  r.declination = -23.44;
  r.civilMinutes = 0;
  r.nauticalMinutes = 60;
  r.astroMinutes = 100;
  classifyDay(67.0, EventsOutcome::EventsComputed, r);
  EXPECT_EQ(r.kind, DayKind::TwilightDay);
  // One minute is the smallest step past the boundary; the second call replaces the kind left by
  // the first.
  r.civilMinutes = 1;
  classifyDay(67.0, EventsOutcome::EventsComputed, r);
  EXPECT_EQ(r.kind, DayKind::WhiteTwilightDay);
}

}  // namespace
}  // namespace sunrise
