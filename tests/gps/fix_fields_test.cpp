/*
 * Checks how a GPS fix is turned into the texts of the input fields. fillFromFix rounds the
 * position to whole minutes, moves the UTC date into the zone typed by the user when that zone
 * suits the longitude, and reports what it wrote, what it refused and a status line. The smaller
 * helpers for minutes, zones and date rules are tested on their own as well. Expected values are
 * literal texts, because leading zeros matter: minutes are "06", but a day is "1".
 */
#include "gps/fix_fields.h"

#include <gtest/gtest.h>

namespace sunrise {
namespace {

// The flag in the result marks south or west, and the degrees and minutes themselves carry no
// sign. For 55°59.7′ the minutes round to 60, which must become 56°00′ and not 55°60′.
TEST(FixFields, MinutesRoundToTheNearestWithTheCarry) {
  struct Case {
    double degrees;
    DegreesMinutes expected;
  };
  const Case cases[] = {
      {68.0 + 58.62 / 60.0, {68, 59, false}},
      {33.0 + 5.78 / 60.0, {33, 6, false}},
      {55.0 + 59.7 / 60.0, {56, 0, false}},      // the carry into the degrees
      {89.0 + 59.7 / 60.0, {90, 0, false}},
      {179.0 + 59.5 / 60.0, {180, 0, false}},    // a tie goes to the even minute, 60
      {10.0 + 30.5 / 60.0, {10, 30, false}},     // a tie goes to the even minute, 30
      {10.0 + 31.5 / 60.0, {10, 32, false}},
      {-(33.0 + 52.4 / 60.0), {33, 52, true}},
      {-(0.0 + 0.3 / 60.0), {0, 0, false}},     // rounds to 0: no south of nothing
      {0.0, {0, 0, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(toDegreesMinutes(c.degrees), c.expected) << c.degrees;
}

// A zone is 15° wide and centred on a multiple of 15, so the number is the longitude divided by 15
// and rounded: 7.4 / 15 = 0.49 gives 0, and 7.6 / 15 = 0.51 gives 1. The 180° meridian keeps the
// sign it came with, 12 or -12.
TEST(FixFields, NauticalZoneOfTheLongitude) {
  struct Case {
    double longitude;
    int zone;
  };
  const Case cases[] = {{0.0, 0}, {7.4, 0}, {7.6, 1}, {33.1, 2}, {37.6, 3}, {-74.0, -5}, {151.2, 10},
                        {180.0, 12}, {-180.0, -12}, {-172.6, -12}};
  for (const Case& c : cases) EXPECT_EQ(nauticalZone(c.longitude), c.zone) << c.longitude;
}

// Only the hour varies, always at half past on 31 December 2026, so a caller picks whether zone
// time crosses into the new year. In zone 3 that happens from hour 21 on.
GpsFix murmansk(int hour) {
  return GpsFix{68.0 + 58.62 / 60.0, 33.0 + 5.78 / 60.0, UtcDateTime{2026, 12, 31, hour, 30, 0}};
}

TEST(FixFields, PositionAndDateInTheWindowsWords) {
  FieldTexts f;
  // The longitude alone would give zone 2. Zone 3 is still accepted as fitting, so it is kept and
  // used for the date.
  f.zone = "3";
  const FixFilling got = fillFromFix(f, murmansk(9));
  EXPECT_EQ(got.fields.latitudeDegrees, "68");
  EXPECT_EQ(got.fields.latitudeMinutes, "59");
  EXPECT_EQ(got.fields.latitudeSide, "N");
  EXPECT_EQ(got.fields.longitudeDegrees, "33");
  EXPECT_EQ(got.fields.longitudeMinutes, "06");
  EXPECT_EQ(got.fields.longitudeSide, "E");
  EXPECT_EQ(got.fields.day, "31");
  EXPECT_EQ(got.fields.month, "12");
  EXPECT_EQ(got.fields.year, "2026");
  EXPECT_EQ(got.fields.zone, "3");
  EXPECT_EQ(got.fields.twilight, "-6");
  EXPECT_TRUE(got.dateInZoneTime);
  EXPECT_FALSE(got.zoneFromLongitude);
  // The status shows the receiver's UTC time, 09:30, not the zone time 12:30.
  EXPECT_EQ(got.status, "Позиция от GPS: 68°59′ N 33°06′ E, 31.12.2026 09:30 UTC");
}

// The summer time field "1" adds an hour to the zone. Murmansk at 20:30 UTC in zone 2 is then
// 23:30 on the same day, and at 21:30 it is 00:30 on 1 January. Sydney at 13:00 UTC is 11 hours
// ahead, which is midnight and so 29 February in a leap year. When the zone can't be used, the UTC
// date is written and dateInZoneTime is false.
TEST(FixFields, DateTurnedIntoZoneTimeAcrossMidnight) {
  struct Case {
    const char* name;
    GpsFix fix;
    std::string zone, summer;
    std::string day, month, year;
    bool inZoneTime;
  };
  const GpsFix newYork{40.7, -74.0, UtcDateTime{2027, 1, 1, 2, 15, 0}};
  const GpsFix sydney{-33.87, 151.2, UtcDateTime{2024, 2, 28, 13, 0, 0}};
  const Case cases[] = {
      {"Murmansk 23:30 UTC, zone 3: next year", murmansk(23), "3", "", "1", "1", "2027", true},
      {"Murmansk 20:30 UTC, zone 2 and summer time: still the 31st", murmansk(20), "2", "1", "31", "12", "2026", true},
      {"Murmansk 21:30 UTC, zone 2 and summer time: the 1st", murmansk(21), "2", "1", "1", "1", "2027", true},
      {"New York 02:15 UTC on 1 January, zone -5: the old year", newYork, "-5", "", "31", "12", "2026", true},
      {"Sydney 13:00 UTC on 28 February 2024, zone 10, summer: the 29th", sydney, "10", "1", "29", "2", "2024", true},
      {"a zone that does not fit the longitude: UTC date", murmansk(23), "9", "", "31", "12", "2026", false},
      {"a zone beyond 12 with summer time: UTC date", murmansk(23), "12", "1", "31", "12", "2026", false},
      {"a zone of a lone minus counts as 0: does not fit 33° E", murmansk(23), "-", "", "31", "12", "2026", false},
  };
  for (const Case& c : cases) {
    FieldTexts f;
    f.zone = c.zone;
    f.summerTime = c.summer;
    const FixFilling got = fillFromFix(f, c.fix);
    EXPECT_EQ(got.fields.day + "." + got.fields.month + "." + got.fields.year, c.day + "." + c.month + "." + c.year)
        << c.name;
    EXPECT_EQ(got.dateInZoneTime, c.inZoneTime) << c.name;
    // The typed zone must stay exactly as it was, even when it was not used for the date.
    EXPECT_EQ(got.fields.zone, c.zone) << c.name;
  }
}

// The longitude -74 gives zone -5, and the date is then reckoned in it: 02:15 UTC on 1 January is
// 21:15 on 31 December. The fields therefore hold the 31st while the status names 1 January in
// UTC.
TEST(FixFields, EmptyZoneGetsTheZoneOfTheLongitude) {
  const GpsFix newYork{40.7, -74.0, UtcDateTime{2027, 1, 1, 2, 15, 0}};
  const FixFilling got = fillFromFix(FieldTexts{}, newYork);
  EXPECT_EQ(got.fields.zone, "-5");
  EXPECT_TRUE(got.zoneFromLongitude);
  EXPECT_TRUE(got.dateInZoneTime);
  EXPECT_EQ(got.fields.day, "31");
  EXPECT_EQ(got.status, "Позиция от GPS: 40°42′ N 74°00′ W, 01.01.2027 02:15 UTC; № пояса -5 по долготе");
}

TEST(FixFields, FixWithoutDateLeavesTheDate) {
  FieldTexts f;
  f.day = "5";
  f.month = "7";
  f.zone = "3";
  // No UTC value, as from a GGA sentence.
  const GpsFix gga{55.76, 37.62, std::nullopt};
  const FixFilling got = fillFromFix(f, gga);
  EXPECT_EQ(got.fields.day, "5");
  EXPECT_EQ(got.fields.month, "7");
  EXPECT_EQ(got.fields.year, "");
  // The flag separates a day left alone from one overwritten with the same text.
  EXPECT_FALSE(got.written[index(Field::day)]);
  EXPECT_EQ(got.status, "Позиция от GPS: 55°46′ N 37°37′ E, без даты");
}

// An empty result means the date is accepted. The limits are those of the input fields: 9999 is
// the last year that fits four digits, and month 123 is refused for its length, before the rule of
// 12 months. 29 February 2025 passes each field's own limits and fails only against the calendar.
TEST(FixFields, TheDateFieldsRulesForAGpsDate) {
  struct Case {
    UtcDateTime date;
    std::optional<std::string> refusal;
  };
  const Case cases[] = {
      {{2026, 12, 24, 22, 10, 41}, std::nullopt},
      {{1999, 1, 1, 0, 0, 0}, std::nullopt},
      {{9999, 12, 31, 23, 59, 59}, std::nullopt},
      {{2024, 2, 29, 12, 0, 0}, std::nullopt},
      {{1998, 12, 31, 23, 59, 59}, "она раньше 1999 года — часы приемника сбились"},
      {{1980, 1, 6, 0, 0, 0}, "она раньше 1999 года — часы приемника сбились"},   // the GPS epoch
      {{1970, 1, 1, 0, 0, 0}, "она раньше 1999 года — часы приемника сбились"},   // gpsd's zero
      {{10000, 1, 1, 0, 0, 0}, "«10000» не вводится в поле «год», оно принимает не более 4 цифр"},
      {{2026, 13, 1, 0, 0, 0}, "В году 12 месяцев!"},
      {{2026, 1, 32, 0, 0, 0}, "В месяце не более 31 дня!"},
      {{2026, 123, 1, 0, 0, 0}, "«123» не вводится в поле «месяц», оно принимает не более 2 цифр"},
      {{2025, 2, 29, 0, 0, 0}, "такой даты нет в календаре"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(gpsDateRefusal(c.date), c.refusal) << c.date.day << "." << c.date.month << "." << c.date.year;
}

// The date that is judged is the one to be written, after the shift into zone time. So 22:00 UTC
// on 31 December 1998 passes in zone 3, where it is already 1999, while the last minute of 9999 is
// refused there but accepted in UTC.
TEST(FixFields, ARefusedDateLeavesTheDateFieldsAndSaysWhy) {
  struct Case {
    const char* name;
    UtcDateTime utc;
    std::string zone;
    std::string date;  // day.month.year as the fields then hold them
    std::string status;
  };
  const Case cases[] = {
      {"31.12.9999 23:59 UTC is 1.1.10000 in zone 3", {9999, 12, 31, 23, 59, 59}, "3", "5.7.2024",
       "Позиция от GPS: 68°59′ N 33°06′ E, 31.12.9999 23:59 UTC; дата 01.01.10000 не взята: «10000» не вводится в "
       "поле «год», оно принимает не более 4 цифр"},
      {"31.12.9999 23:59 UTC in a zone that does not fit: the UTC date", {9999, 12, 31, 23, 59, 59}, "9", "31.12.9999",
       "Позиция от GPS: 68°59′ N 33°06′ E, 31.12.9999 23:59 UTC; дата по UTC: часовой пояс не подходит"},
      {"gpsd's zero", {1970, 1, 1, 0, 0, 0}, "3", "5.7.2024",
       "Позиция от GPS: 68°59′ N 33°06′ E, 01.01.1970 00:00 UTC; дата 01.01.1970 не взята: она раньше 1999 года — "
       "часы приемника сбились"},
      {"the last evening of 1998 in UTC is 1999 in zone 3", {1998, 12, 31, 22, 0, 0}, "3", "1.1.1999",
       "Позиция от GPS: 68°59′ N 33°06′ E, 31.12.1998 22:00 UTC"},
  };
  for (const Case& c : cases) {
    FieldTexts f;
    f.day = "5";
    f.month = "7";
    f.year = "2024";
    f.zone = c.zone;
    const FixFilling got = fillFromFix(f, GpsFix{68.0 + 58.62 / 60.0, 33.0 + 5.78 / 60.0, c.utc});
    EXPECT_EQ(got.fields.day + "." + got.fields.month + "." + got.fields.year, c.date) << c.name;
    EXPECT_EQ(got.status, c.status) << c.name;
    // "5.7.2024" is what the fields held before, so a reason must be given exactly when they still
    // hold it. The note about an unsuitable zone is no refusal.
    EXPECT_EQ(got.dateRefusal.empty(), c.date != "5.7.2024") << c.name;
    // A refused date must not hold back the position.
    EXPECT_EQ(got.fields.latitudeDegrees, "68") << c.name;
    EXPECT_TRUE(got.written[index(Field::longitudeMinutes)]) << c.name;
  }
}

// Each field is kept on its own: the day stays "2" while the month beside it is still written.
TEST(FixFields, FieldsKeptAreNotWritten) {
  FieldTexts f;
  f.latitudeDegrees = "60";
  f.day = "2";
  // The braces start all the flags as false, so only the fields named below are protected.
  FieldSet keep{};
  keep[index(Field::latitudeDegrees)] = true;
  keep[index(Field::day)] = true;
  keep[index(Field::zone)] = true;
  const FixFilling got = fillFromFix(f, murmansk(9), keep);
  EXPECT_EQ(got.fields.latitudeDegrees, "60");
  EXPECT_EQ(got.fields.latitudeMinutes, "59");
  EXPECT_EQ(got.fields.day, "2");
  EXPECT_EQ(got.fields.month, "12");
  EXPECT_EQ(got.fields.zone, "") << "a zone kept empty gets no zone from the longitude";
  // With the zone empty and kept there is nothing to shift by, so the month comes from the UTC
  // date.
  EXPECT_FALSE(got.dateInZoneTime);
  EXPECT_FALSE(got.written[index(Field::latitudeDegrees)]);
  EXPECT_TRUE(got.written[index(Field::latitudeMinutes)]);
}

}  // namespace
}  // namespace sunrise
