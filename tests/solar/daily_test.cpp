#include "solar/daily.h"

#include <gtest/gtest.h>

#include "solar/fixtures.h"

namespace sunrise {
namespace {

using testing::inputOf;
using testing::Typed;

// A series of days shares work between consecutive days; every day must
// still come out exactly as a day computed alone. Polar days and nights,
// a southern place and a day skipped in the series are among them.
TEST(DailySeries, EveryDayEqualsTheDayComputedAlone) {
  const Typed places[] = {
      {"1", "1", "2024", "55", "45", "N", "37", "37", "E", "3"},
      {"1", "1", "2024", "78", "13", "N", "15", "39", "E", "1"},
      {"1", "1", "2024", "35", "0", "S", "18", "0", "E", "2", "1"},
      {"1", "1", "2023", "64", "0", "N", "0", "0", "E", "2", "1", "-7"},
  };
  const int monthLengths[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (const Typed& place : places) {
    const ObserverInput start = inputOf(place);
    DailySeries series(start);
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= monthLengths[month - 1]; ++day) {
        if (month == 5 && day == 10) continue;  // a gap in the series
        ObserverInput input = start;
        input.day = static_cast<std::int16_t>(day);
        input.month = static_cast<std::int16_t>(month);
        const DayResult alone = computeDay(input);
        const DayResult inSeries = series.compute(input.day, input.month);
        ASSERT_EQ(inSeries, alone) << place.latDeg << place.latSide << " " << day << "." << month << "."
                                   << place.year;
      }
    }
  }
}

}  // namespace
}  // namespace sunrise
