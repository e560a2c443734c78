/*
 * Checks how the texts of the input fields become the numbers of an ObserverInput. Each test
 * changes a few texts of one complete set, calls the read functions on it and compares the
 * results. These functions write into the ObserverInput they are given, and the longitude and
 * latitude ones may also write back into the texts, so the tests look at both.
 */
#include "input/reading.h"

#include <gtest/gtest.h>

namespace sunrise {
namespace {

// Summer time and twilight are left at the defaults of FieldTexts, which WorkedPlace expects to
// read as 0 and -6.
FieldTexts stPetersburg() {
  FieldTexts f;
  f.day = "21";
  f.month = "6";
  f.year = "2024";
  f.latitudeDegrees = "59";
  f.latitudeMinutes = "56";
  f.latitudeSide = "N";
  f.longitudeDegrees = "30";
  f.longitudeMinutes = "19";
  f.longitudeSide = "E";
  f.zone = "3";
  return f;
}

TEST(Reading, WorkedPlace) {
  FieldTexts f = stPetersburg();
  ObserverInput in;
  EXPECT_TRUE(readCorrections(f, in));
  // For the two angles, true means that empty minutes were filled in with "00", so complete fields
  // give false. For corrections and date, true means that the values were read.
  EXPECT_FALSE(readLongitude(f, in));
  EXPECT_FALSE(readLatitude(f, in));
  EXPECT_TRUE(readDate(f, in));
  EXPECT_EQ(in.latitude, 59.0 + 56.0 / 60.0);
  EXPECT_EQ(in.longitude, 30.0 + 19.0 / 60.0);
  // 15° make one hour, so 30°19′ is about 2.02 h.
  EXPECT_EQ(in.longitudeHours, (30.0 + 19.0 / 60.0) / 15.0);
  EXPECT_EQ(in.zone, 3);
  EXPECT_EQ(in.summerTime, 0);
  EXPECT_EQ(in.localTimeOffset, 3.0);
  EXPECT_EQ(in.twilightCorrection, -6);
  EXPECT_EQ(in.day, 21);
  EXPECT_EQ(in.month, 6);
  EXPECT_EQ(in.year, 2024.0);
}

TEST(Reading, EmptyMinutesBecomeZeroZeroOnScreen) {
  FieldTexts f = stPetersburg();
  f.longitudeDegrees = "74";
  f.longitudeMinutes = "";
  f.longitudeSide = "W";
  f.latitudeMinutes = "";
  ObserverInput in;
  EXPECT_TRUE(readLongitude(f, in));
  EXPECT_EQ(f.longitudeMinutes, "00");
  EXPECT_EQ(in.longitude, -74.0);
  EXPECT_EQ(in.longitudeHours, -74.0 / 15.0);
  EXPECT_TRUE(readLatitude(f, in));
  EXPECT_EQ(f.latitudeMinutes, "00");
  EXPECT_EQ(in.latitude, 59.0);
}

TEST(Reading, OnlyExactSAndWTurnTheSign) {
  struct Case {
    const char* side;
    bool turns;
  };
  const Case latitudeSides[] = {{"S", true}, {"s", false}, {"N", false}, {"X", false}, {"SS", false}};
  for (const Case& c : latitudeSides) {
    FieldTexts f = stPetersburg();
    f.latitudeSide = c.side;
    ObserverInput in;
    readLatitude(f, in);
    EXPECT_EQ(in.latitude < 0.0, c.turns) << c.side;
    EXPECT_EQ(in.southern, c.turns) << c.side;
  }
  const Case longitudeSides[] = {{"W", true}, {"w", false}, {"E", false}, {"S", false}, {" W", false}};
  for (const Case& c : longitudeSides) {
    FieldTexts f = stPetersburg();
    f.longitudeSide = c.side;
    ObserverInput in;
    readLongitude(f, in);
    EXPECT_EQ(in.longitude < 0.0, c.turns) << c.side;
  }
}

TEST(Reading, CorrectionsRoundTheLeadingValues) {
  FieldTexts f = stPetersburg();
  // A lone "-" reads as zero and does not fail. Empty twilight gives 0, not the default -6, and
  // the offset is zone plus summer time, 0 + 1.
  f.zone = "-";
  f.summerTime = "1";
  f.twilight = "";
  ObserverInput in;
  EXPECT_TRUE(readCorrections(f, in));
  EXPECT_EQ(in.zone, 0);
  EXPECT_EQ(in.summerTime, 1);
  EXPECT_EQ(in.twilightCorrection, 0);
  EXPECT_EQ(in.localTimeOffset, 1.0);
}

TEST(Reading, ValuesWithoutANumberKeepTheEarlierOnes) {
  ObserverInput in;
  in.zone = 5;
  in.month = 3;
  in.day = 9;
  in.year = 2020.0;
  FieldTexts f = stPetersburg();
  // "40000" is a number but too large to be taken, so the earlier zone 5 stays.
  f.zone = "40000";
  f.month = "x";
  f.day = "7";
  f.year = "";
  EXPECT_FALSE(readCorrections(f, in));
  EXPECT_EQ(in.zone, 5);
  EXPECT_FALSE(readDate(f, in));
  EXPECT_EQ(in.month, 3);
  // The parts of the date are read independently: the day is stored although month and year fail.
  EXPECT_EQ(in.day, 7);
  EXPECT_EQ(in.year, 2020.0);
}

}  // namespace
}  // namespace sunrise
