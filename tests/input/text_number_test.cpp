/*
 * Checks the two ways of reading a number from a field text. leadingValue takes the number at the
 * start, skips blanks and gives 0 when there is none; textToInt16 and textToDouble want the whole
 * text to be a number and otherwise give nothing.
 */
#include "input/text_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "common/numeric.h"

namespace sunrise {
namespace {

// What the reading gives for the texts a field can hold.
TEST(TextToNumber, ValuesOfFieldTexts) {
  struct Case {
    const char* text;
    double leading;
    std::optional<std::int16_t> rounded;
    std::optional<std::int16_t> whole;
  };
  // The rounded column is the leading value passed through toInt16. A tie goes to the even number,
  // so 2.5 gives 2 and 0.5 gives 0. "6-" shows the difference between the ways: 6 by its start,
  // nothing as a whole.
  const Case cases[] = {
      {"", 0.0, 0, std::nullopt},
      {"5", 5.0, 5, 5},
      {"05", 5.0, 5, 5},
      {"-6", -6.0, -6, -6},
      {"-", 0.0, 0, std::nullopt},
      {"--5", 0.0, 0, std::nullopt},
      {"6-", 6.0, 6, std::nullopt},
      {"40000", 40000.0, std::nullopt, std::nullopt},
      {"-32768", -32768.0, -32768, -32768},
      {"2.5", 2.5, 2, 2},
      {"1 2", 12.0, 12, std::nullopt},  // blanks inside are skipped by the leading value only
      {" -7", -7.0, -7, std::nullopt},
      {"12a", 12.0, 12, std::nullopt},
      {".5", 0.5, 0, 0},
      {"5.", 5.0, 5, 5},
      {"N", 0.0, 0, std::nullopt},
      {"+5", 0.0, 0, std::nullopt},
      {"1e3", 1.0, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(leadingValue(c.text), c.leading) << '"' << c.text << '"';
    EXPECT_EQ(toInt16(leadingValue(c.text)), c.rounded) << '"' << c.text << '"';
    EXPECT_EQ(textToInt16(c.text), c.whole) << '"' << c.text << '"';
  }
}

TEST(TextToNumber, WholeTextDoubleConversion) {
  EXPECT_EQ(textToDouble("2024"), 2024.0);
  EXPECT_EQ(textToDouble("16"), 16.0);  // the year 16, not 2016
  EXPECT_EQ(textToDouble("-1.25"), -1.25);
  EXPECT_FALSE(textToDouble(""));
  EXPECT_FALSE(textToDouble("-"));
  EXPECT_FALSE(textToDouble("."));
  EXPECT_FALSE(textToDouble("20 24"));
  EXPECT_FALSE(textToDouble("1,5"));  // the point is the only separator
}

TEST(TextToNumber, NumbersBeyondDoubleRangeNeverFail) {
  const std::string huge(400, '9');
  EXPECT_EQ(leadingValue(huge), INFINITY);
  EXPECT_EQ(leadingValue("-" + huge), -INFINITY);
  EXPECT_FALSE(textToDouble(huge));
  EXPECT_FALSE(textToInt16(huge));
  // This is 10 to the power -401, below the smallest double. Too small a number becomes 0 in both
  // readings, whereas too large a one is infinite in the first and refused by the second.
  const std::string tiny = "0." + std::string(400, '0') + "1";
  EXPECT_EQ(leadingValue(tiny), 0.0);
  EXPECT_EQ(textToDouble(tiny), 0.0);
}

}  // namespace
}  // namespace sunrise
