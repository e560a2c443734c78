#include "common/numeric.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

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

// The helpers must give exactly the bits of the maths library's functions,
// the sign of zero and the far ends of the double range included, whether
// they are compiled as rounding instructions or as library calls.
TEST(NumericHelpers, MatchTheMathsLibraryBitForBit) {
  std::vector<double> values = {0.0, -0.0, 0.3, -0.3, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 0.49999999999999994,
                                -0.49999999999999994, 4503599627370495.5, -4503599627370495.5,
                                4503599627370496.0, 9007199254740993.0, 1e300, -1e300,
                                std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN(), 59.99999999999999, 23.999999999999996};
  std::mt19937_64 random(20240101);
  std::uniform_real_distribution<double> wide(-1e6, 1e6);
  std::uniform_int_distribution<int> halves(-4000, 4000);
  for (int i = 0; i < 20000; ++i) {
    values.push_back(wide(random));
    values.push_back(halves(random) / 2.0);
    values.push_back(std::bit_cast<double>(random()));
  }
  const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  for (double v : values) {
    if (std::isnan(v)) {
      EXPECT_TRUE(std::isnan(trunc(v)) && std::isnan(floor(v)) && std::isnan(roundEven(v)));
      continue;
    }
    EXPECT_EQ(bits(trunc(v)), bits(std::trunc(v))) << v;
    EXPECT_EQ(bits(floor(v)), bits(std::floor(v))) << v;
    EXPECT_EQ(bits(roundEven(v)), bits(std::nearbyint(v))) << v;
    for (int n : {2, 15}) {
      const double scale = n == 2 ? 1e2 : 1e15;
      EXPECT_EQ(bits(roundEven(v, n)), bits(std::nearbyint(v * scale) / scale)) << v << " to " << n;
    }
  }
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
