/*
 * Checks the daily declination and the Sun's position at a morning or evening event against worked
 * values, then sweeps a whole year for the quadrant and range of the right ascension.
 */
#include "solar/solar_position.h"

#include <gtest/gtest.h>

#include "common/numeric.h"

namespace sunrise {
namespace {

TEST(DailyDeclination, FirstOfJanuary2024) {
  // Days 8765 and 8766 are 1 and 2 January 2024. The rate is per hour: (-23.0192 + 23.0961) / 24 =
  // 0.0032.
  const double today = dailyDeclination(8765);
  const double tomorrow = dailyDeclination(8766);
  EXPECT_NEAR(today, -23.0961, 5e-5);
  EXPECT_NEAR(tomorrow, -23.0192, 5e-5);
  EXPECT_NEAR(declinationRate(today, tomorrow), 0.0032, 5e-5);
}

TEST(EventSun, MorningAndEveningAtThirtyEast) {
  // The event time is the day plus (6 - 2) / 24 = 1.1667, where 2 is 30° of longitude in hours.
  const EventSun morning = eventSun(6, 1, 2.0);
  EXPECT_NEAR(morning.eventTime, 1.1667, 5e-5);
  EXPECT_NEAR(morning.trueLongitude, 280.42, 5e-3);
  EXPECT_NEAR(morning.rightAscension, 18.756, 5e-4);
  EXPECT_NEAR(morning.sinDeclination, -0.39126, 5e-6);
  const EventSun evening = eventSun(18, 1, 2.0);
  EXPECT_NEAR(evening.eventTime, 1.6667, 5e-5);
  EXPECT_NEAR(evening.rightAscension, 18.792, 5e-4);
}

TEST(EventSun, EarlyMorningFarEastIsNotClamped) {
  // 1 + (6 - 12) / 24 = 0.75, before day 1, and the negative anomaly is kept too.
  const EventSun sun = eventSun(6, 1, 12.0);
  EXPECT_EQ(sun.eventTime, 0.75);
  EXPECT_EQ(sun.meanAnomaly, 0.98564734 * 0.75 - 3.289);
}

TEST(EventSun, RightAscensionShareTheQuadrantOfTheLongitude) {
  for (std::int16_t n = 1; n <= 366; ++n) {
    for (double lambdaH : {-12.0, 0.0, 12.0}) {
      const EventSun sun = eventSun(18, n, lambdaH);
      const double raDegrees = sun.rightAscension * 15.0;
      // The tiny addition absorbs rounding from the conversion to hours and back at a quadrant's
      // edge.
      EXPECT_EQ(trunc(sun.trueLongitude / 90.0), trunc(raDegrees / 90.0 + 1e-12))
          << "day " << n << " L " << sun.trueLongitude << " RA " << sun.rightAscension;
      EXPECT_GE(sun.rightAscension, 0.0);
      EXPECT_LT(sun.rightAscension, 24.0);
    }
  }
}

}  // namespace
}  // namespace sunrise
