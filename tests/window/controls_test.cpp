#include "window/controls.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace sunrise {
namespace {

using Twins = std::vector<std::string_view>;

TEST(MetricTwins, TheWindowsFamiliesHaveTheirsAndOthersNone) {
  const struct {
    std::string_view family;
    Twins twins;
  } cases[] = {
      {"Times New Roman", {"Liberation Serif", "Tinos"}},
      {"times new roman", {"Liberation Serif", "Tinos"}},
      {"Arial", {"Liberation Sans", "Arimo"}},
      {"ARIAL", {"Liberation Sans", "Arimo"}},
      {"Arial Black", {}},
      {"Times", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(metricTwins(c.family), c.twins) << '"' << c.family << '"';
}

// Every family the windows use is one that has twins, or a system without
// it would lay the labels out in whatever face it falls back on.
TEST(MetricTwins, EveryStyleOfTheWindowsHasThem) {
  for (const TextStyle& style : {kCaptionStyle, kTitleStyle, kClockStyle, kStatusStyle, resultStyle(kBlack), kFieldStyle})
    EXPECT_FALSE(metricTwins(style.family).empty()) << style.family;
}

}  // namespace
}  // namespace sunrise
