/*
 * Checks how numbers become text: a double gets at most 15 significant digits, no trailing zeros
 * and the given decimal separator, a 16-bit integer just its digits.
 */
#include "common/number_text.h"

#include <gtest/gtest.h>

namespace sunrise {
namespace {

struct TextCase {
  double x;
  const char* comma;
  const char* fullStop;
};

// Nine digits before the point leave six after it, so 123456789.123456789 ends in 123457. Plain
// digits still serve for 1e14, and 1e15 takes the E form. Negative zero loses its sign.
TEST(NumberText, GeneralFormWithEitherSeparator) {
  const TextCase cases[] = {
      {2460310.5, "2460310,5", "2460310.5"},
      {-23.07, "-23,07", "-23.07"},
      {134.13, "134,13", "134.13"},
      {0.5, "0,5", "0.5"},
      {-0.25, "-0,25", "-0.25"},
      {46.0, "46", "46"},
      {-6.0, "-6", "-6"},
      {0.0, "0", "0"},
      {-0.0, "0", "0"},
      {0.1 + 0.2, "0,3", "0.3"},            // 15 significant digits hide the binary error
      {-10.809999999999999, "-10,81", "-10.81"},
      {0.001, "0,001", "0.001"},
      {100000000000000.0, "100000000000000", "100000000000000"},
      {123456789.123456789, "123456789,123457", "123456789.123457"},
      {1e15, "1E+15", "1E+15"},
      {-3.6524250000017e22, "-3,6524250000017E+22", "-3.6524250000017E+22"},
      {1.5e-11, "1,5E-11", "1.5E-11"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(numberText(c.x, ","), c.comma) << c.x;
    EXPECT_EQ(numberText(c.x, "."), c.fullStop) << c.x;
  }
}

TEST(NumberText, SixteenBitIntegersArePlainDigits) {
  EXPECT_EQ(numberText(std::int16_t{1}), "1");
  EXPECT_EQ(numberText(std::int16_t{-32768}), "-32768");
}

}  // namespace
}  // namespace sunrise
