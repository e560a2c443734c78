#include "common/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace sunrise {
namespace {

TEST(RoundEven, TiesGoToTheEvenNeighbour) {
  struct Case {
    double x;
    int n;
    double expected;
  };
  const Case cases[] = {
      {2.5, 0, 2.0},     {3.5, 0, 4.0},     {-6.5, 0, -6.0},   {-7.5, 0, -8.0},
      {0.49999999999999994, 0, 0.0},        {119.6, 0, 120.0}, {0.125, 2, 0.12},
      {0.375, 2, 0.38},  {-23.0746, 2, -23.07}, {134.125, 2, 134.12},
  };
  for (const Case& c : cases)
    EXPECT_EQ(roundEven(c.x, c.n), c.expected) << "roundEven(" << c.x << ", " << c.n << ")";
}

TEST(RoundEven, FifteenDecimalsScalesBeforeRounding) {
  // x * 1e15 is formed first, then rounded: the result is that product's
  // nearest whole number divided back.
  const double x = -23.09612540079611;
  EXPECT_EQ(roundEven(x, 15), std::nearbyint(x * 1e15) / 1e15);
}

TEST(ToInt16, RoundsAndRefusesValuesOutsideTheRange) {
  EXPECT_EQ(toInt16(2.5), std::int16_t{2});
  EXPECT_EQ(toInt16(-6.5), std::int16_t{-6});
  EXPECT_EQ(toInt16(32767.4), std::int16_t{32767});
  EXPECT_EQ(toInt16(-32768.5), std::int16_t{-32768});  // ties to even: -32768
  EXPECT_FALSE(toInt16(32767.5));                      // rounds to 32768
  EXPECT_FALSE(toInt16(40000.0));
  EXPECT_FALSE(toInt16(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(toInt16(std::numeric_limits<double>::infinity()));
}

TEST(TruncAndFloor, DifferForNegativeValues) {
  EXPECT_EQ(trunc(-1.5), -1.0);
  EXPECT_EQ(floor(-1.5), -2.0);
  EXPECT_EQ(trunc(2.75), 2.0);
  EXPECT_EQ(floor(2.75), 2.0);
}

TEST(ArcCosDeg, HasValuesStrictlyInsideTheOpenInterval) {
  EXPECT_NEAR(*ArcCosDeg(0.0), 90.0, 1e-9);
  EXPECT_NEAR(*ArcCosDeg(0.5), 60.0, 1e-9);
  EXPECT_NEAR(*ArcCosDeg(-0.5), 120.0, 1e-9);
  // The degree factor is slightly below pi/180, so 90 degrees comes out a
  // hair above 90.
  EXPECT_GT(*ArcCosDeg(0.0), 90.0);
  EXPECT_FALSE(ArcCosDeg(1.0));
  EXPECT_FALSE(ArcCosDeg(-1.0));
  EXPECT_FALSE(ArcCosDeg(1.0000001));
  EXPECT_FALSE(ArcCosDeg(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_TRUE(ArcCosDeg(std::nextafter(1.0, 0.0)));
}

}  // namespace
}  // namespace sunrise
