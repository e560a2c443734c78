#include "input/reading.h"

#include <gtest/gtest.h>

namespace sunrise {
namespace {

FieldTexts stPetersburg() {
  FieldTexts f;
  f.Text1 = "21";
  f.Text2 = "6";
  f.Text3 = "2024";
  f.Text4 = "59";
  f.Text7 = "56";
  f.Text9 = "N";
  f.Text5 = "30";
  f.Text8 = "19";
  f.Text10 = "E";
  f.Text6 = "3";
  return f;
}

TEST(Reading, WorkedPlace) {
  FieldTexts f = stPetersburg();
  ObserverInput in;
  EXPECT_TRUE(readCorrections(f, in));
  EXPECT_FALSE(readLongitude(f, in));
  EXPECT_FALSE(readLatitude(f, in));
  EXPECT_TRUE(readDate(f, in));
  EXPECT_EQ(in.latitude, 59.0 + 56.0 / 60.0);
  EXPECT_EQ(in.longitude, 30.0 + 19.0 / 60.0);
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
  f.Text5 = "74";
  f.Text8 = "";
  f.Text10 = "W";
  f.Text7 = "";
  ObserverInput in;
  EXPECT_TRUE(readLongitude(f, in));
  EXPECT_EQ(f.Text8, "00");
  EXPECT_EQ(in.longitude, -74.0);
  EXPECT_EQ(in.longitudeHours, -74.0 / 15.0);
  EXPECT_TRUE(readLatitude(f, in));
  EXPECT_EQ(f.Text7, "00");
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
    f.Text9 = c.side;
    ObserverInput in;
    readLatitude(f, in);
    EXPECT_EQ(in.latitude < 0.0, c.turns) << c.side;
  }
  const Case longitudeSides[] = {{"W", true}, {"w", false}, {"E", false}, {"S", false}, {" W", false}};
  for (const Case& c : longitudeSides) {
    FieldTexts f = stPetersburg();
    f.Text10 = c.side;
    ObserverInput in;
    readLongitude(f, in);
    EXPECT_EQ(in.longitude < 0.0, c.turns) << c.side;
  }
}

TEST(Reading, CorrectionsRoundTheLeadingValues) {
  FieldTexts f = stPetersburg();
  f.Text6 = "-";
  f.Text11 = "1";
  f.Text12 = "";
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
  f.Text6 = "40000";
  f.Text2 = "x";
  f.Text1 = "7";
  f.Text3 = "";
  EXPECT_FALSE(readCorrections(f, in));
  EXPECT_EQ(in.zone, 5);
  EXPECT_FALSE(readDate(f, in));
  EXPECT_EQ(in.month, 3);
  EXPECT_EQ(in.day, 7);
  EXPECT_EQ(in.year, 2020.0);
}

}  // namespace
}  // namespace sunrise
