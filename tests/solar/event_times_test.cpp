/*
 * Checks the calculation of a day's events at two levels. Some tests send typed input through
 * dayOf and compare fields of the DayResult; others call single steps, such as the minute split,
 * the polar test or the twilight lengths, with numbers chosen at their edges. Times pass between
 * the steps as decimal hours and come out as an hour and a minute, so many cases sit at minute 60,
 * hour 24 or either side of midnight. Rounded results are compared exactly, and the tests share no
 * state.
 */
#include "solar/event_times.h"

#include <gtest/gtest.h>

#include <cmath>

#include "solar/fixtures.h"

namespace sunrise {
namespace {

using testing::dayOf;
using testing::moscow;
using testing::stPetersburg;
using testing::Typed;

// An expected clock time. The hour may be 24, which the calculation can return.
struct HourMinute {
  double hour, minute;
};

// Exact comparison of doubles is right here, as both parts are whole numbers. The checks are not
// fatal, so a wrong hour does not hide a wrong minute.
void expectTime(const char* what, double hour, double minute, HourMinute expected) {
  EXPECT_EQ(hour, expected.hour) << what;
  EXPECT_EQ(minute, expected.minute) << what;
}

TEST(EventTimes, WorkedExamples) {
  struct Case {
    const char* name;
    Typed typed;
    HourMinute sunrise, sunset, culmination;
    int dayHours, dayMinutes;
    double civil;
    double declination, azimuth;
  };
  // The columns of a row depend on each other, which helps when adding one: in the first, 16:07
  // less 8:59 is the day length of 7 h 8, and the culmination at 12:33 lies midway between the
  // two.
  const Case cases[] = {
      {"1 Jan 2024, 55°45′ N 37°37′ E", moscow("1", "1"), {8, 59}, {16, 7}, {12, 33}, 7, 8, 46, -23.07, 134.13},
      {"21 Jun 2024, 55°45′ N 37°37′ E", moscow("21", "6"), {3, 45}, {21, 18}, {12, 32}, 17, 33, 61, 23.44, 45.02},
      {"21 Jun 2024, 59°57′ N 30°19′ E", stPetersburg("21", "6"), {3, 35}, {22, 26}, {13, 1}, 18, 51, 105, 23.44, 37.4},
  };
  for (const Case& c : cases) {
    // Adds the row's name to each failure below, since expectTime names only the event.
    SCOPED_TRACE(c.name);
    const DayResult r = dayOf(c.typed);
    expectTime("sunrise", r.sunrise.hour, r.sunrise.minute, c.sunrise);
    expectTime("sunset", r.sunset.hour, r.sunset.minute, c.sunset);
    expectTime("culmination", r.culmination.hour, r.culmination.minute, c.culmination);
    EXPECT_EQ(r.dayLengthHours, c.dayHours);
    EXPECT_EQ(r.dayLengthMinutes, c.dayMinutes);
    EXPECT_EQ(r.civilShownMinutes, c.civil);
    EXPECT_EQ(r.declination, c.declination);
    EXPECT_EQ(r.riseAzimuth, c.azimuth);
  }
}

TEST(EventTimes, TwilightsOfAWinterDayInMoscow) {
  const DayResult r = dayOf(moscow("1", "1"));
  EXPECT_EQ(r.civilShownMinutes, 46);
  EXPECT_EQ(r.nauticalPartMinutes, 49);
  EXPECT_EQ(r.astroPartMinutes, 45);
  // Each twilight starts where the one before it stops. Back from sunrise at 8:59, 46 minutes give
  // 8:13, 49 more 7:24 and 45 more 6:39; forward from sunset at 16:07 the same parts give 16:53,
  // 17:42 and 18:27.
  expectTime("civil begins", r.civilBegin.hour, r.civilBegin.minute, {8, 13});
  expectTime("civil ends", r.civilEnd.hour, r.civilEnd.minute, {16, 53});
  expectTime("nautical begins", r.nauticalBegin.hour, r.nauticalBegin.minute, {7, 24});
  expectTime("nautical ends", r.nauticalEnd.hour, r.nauticalEnd.minute, {17, 42});
  expectTime("astronomical begins", r.astroBegin.hour, r.astroBegin.minute, {6, 39});
  expectTime("astronomical ends", r.astroEnd.hour, r.astroEnd.minute, {18, 27});
}

TEST(EventTimes, CivilTwilightEndingAfterMidnight) {
  // 24.18 h is reduced before it is split: 0 h 11.
  const DayResult r = dayOf(stPetersburg("21", "6"));
  // Sunset at 22:26 and 105 minutes of civil twilight make 24:11.
  expectTime("civil ends", r.civilEnd.hour, r.civilEnd.minute, {0, 11});
}

// The fraction keeps the sign of the hours, so 60 is added before rounding and taken off again
// when the result exceeds 60. For 16.5 that is 30 + 60 = 90, less 60, which is 30.
TEST(EventTimes, SunsetMinuteFromNegativeAndNearlyFullHours) {
  EXPECT_EQ(sunsetMinuteOf(-5.694), 18);  // (-0.694 * 60) + 60 = 18.36
  EXPECT_EQ(sunsetMinuteOf(-4.0), 0);     // 60 folds to 0
  EXPECT_EQ(sunsetMinuteOf(16.993), 0);   // 119.6 rounds to 120, less 60, and 60 is 0
  EXPECT_EQ(sunsetMinuteOf(16.5), 30);
  // 59.994 rounds to 60, which is shown as 0; this function returns the minute only and carries
  // nothing into an hour.
  EXPECT_EQ(sunriseMinuteOf(5.9999), 0);
  EXPECT_EQ(sunriseMinuteOf(5.25), 15);
}

TEST(EventTimes, ClockTimesAroundMidnight) {
  // -0.25 h is brought up to 23.75 h, which splits into 23:45.
  const ClockTime early = splitClockTime(reduceClockHours(0.75 - 1.0));  // sunrise 0:45, 60 min of twilight
  EXPECT_EQ(early.hour, 23);
  EXPECT_EQ(early.minute, 45);
  const ClockTime late = splitClockTime(reduceClockHours(24.18));
  EXPECT_EQ(late.hour, 0);
  EXPECT_EQ(late.minute, 11);
  // Reduction comes before the split, so nothing folds an hour 24 that the carry makes.
  const ClockTime carried = splitClockTime(23.9999);  // the minute 60 carries into hour 24
  EXPECT_EQ(carried.hour, 24);
  EXPECT_EQ(carried.minute, 0);
  EXPECT_EQ(reduceClockHours(-20.5), 3.5);
}

TEST(EventTimes, TheCorrectionChangesOnlyTheCivilValues) {
  Typed typed = moscow("1", "1");
  const DayResult six = dayOf(typed);
  typed.twilight = "-7";
  const DayResult seven = dayOf(typed);
  EXPECT_NE(seven.civilCosine, six.civilCosine);
  EXPECT_GT(seven.civilMinutes, six.civilMinutes);
  EXPECT_NE(seven.civilBegin.minute, six.civilBegin.minute);
  // Nautical twilight is measured from the Sun's rise or set, not from the edge of civil twilight.
  // A longer civil twilight therefore shortens the nautical part and leaves the nautical times
  // where they were.
  EXPECT_EQ(seven.nauticalPartMinutes, seven.nauticalMinutes - seven.civilMinutes);
  EXPECT_EQ(seven.nauticalMinutes, six.nauticalMinutes);
  EXPECT_EQ(seven.astroMinutes, six.astroMinutes);
  EXPECT_EQ(seven.sunrise.minute, six.sunrise.minute);
  EXPECT_EQ(seven.sunset.minute, six.sunset.minute);
  EXPECT_EQ(seven.nauticalBegin.minute, six.nauticalBegin.minute);
}

// 21 June 2024 at 64° N 0° E, kept on zone 2 with summer time: the Sun sets
// at 1 h 33 after midnight, twilight lasts all night.
Typed lateSunset() { return {"21", "6", "2024", "64", "0", "N", "0", "0", "E", "2", "1"}; }

TEST(EventTimes, SunsetAfterMidnightStillGivesTheDayItsLength) {
  const DayResult r = dayOf(lateSunset());
  expectTime("sunrise", r.sunrise.hour, r.sunrise.minute, {4, 31});
  expectTime("sunset", r.sunset.hour, r.sunset.minute, {1, 33});
  // 1:33 counts as 25:33 of the day that began with the sunrise, and less 4:31 that is 21 h 2.
  EXPECT_EQ(r.dayLengthHours, 21);
  EXPECT_EQ(r.dayLengthMinutes, 2);
}

TEST(EventTimes, AllNightTwilightAfterALateSunsetEndsOnTheClock) {
  const DayResult r = dayOf(lateSunset());
  // The negative duration is the case under test; on a day without it the checks below would prove
  // nothing.
  ASSERT_LT(r.nauticalMinutes, 0);  // no nautical twilight altitude reached
  for (double hour : {r.civilEnd.hour, r.nauticalEnd.hour, r.astroEnd.hour, r.civilBegin.hour,
                      r.nauticalBegin.hour, r.astroBegin.hour}) {
    EXPECT_GE(hour, 0);
    // 24 is allowed, because a minute rounded up to 60 can still carry after the reduction.
    EXPECT_LE(hour, 24);
  }
  // 1.55 h - 631 / 60 h is negative before the reduction: 15 h 02.
  expectTime("nautical ends", r.nauticalEnd.hour, r.nauticalEnd.minute, {15, 2});
}

TEST(EventTimes, AnHourOf24StaysInTheResult) {
  // 21 June 2024 at 62° N 0° E, zone 2 with summer time: w lies in [23.5, 24).
  const DayResult r = dayOf({"21", "6", "2024", "62", "0", "N", "0", "0", "E", "2", "1"});
  expectTime("sunset", r.sunset.hour, r.sunset.minute, {24, 55});
  // The hour 24 is counted as it stands: 24:55 less the sunrise at 5:09 is 19 h 46.
  EXPECT_EQ(r.dayLengthHours, 19);
  EXPECT_EQ(r.dayLengthMinutes, 46);
}

TEST(EventTimes, PolarTestsStopBeforeTheEvening) {
  const DayResult night = dayOf({"1", "1", "2024", "80", "0", "N", "15", "0", "E", "1"});
  EXPECT_GT(night.riseCosine, 1.0);
  EXPECT_EQ(night.kind, DayKind::PolarNight);
  // The zeros mean that the calculation stopped before these values, not that the event falls at
  // midnight.
  EXPECT_EQ(night.setSun.eventTime, 0.0);
  EXPECT_EQ(night.sunrise.hour, 0.0);

  const DayResult day = dayOf({"21", "6", "2024", "80", "0", "N", "15", "0", "E", "1"});
  EXPECT_LT(day.riseCosine, -1.0);
  EXPECT_EQ(day.kind, DayKind::PolarDay);
  EXPECT_EQ(day.setCosine, 0.0);
}

TEST(EventTimes, PolarTestsAreStrict) {
  // nextafter gives the double right beside 1 or -1, so a comparison that let equality through, or
  // one with a tolerance, would fail here.
  const struct {
    const char* name;
    double riseCosine;
    EventsOutcome outcome;
  } cases[] = {
      {"just above 1", std::nextafter(1.0, 2.0), EventsOutcome::PolarNight},
      {"1", 1.0, EventsOutcome::EventsComputed},
      {"0.5", 0.5, EventsOutcome::EventsComputed},
      {"-1", -1.0, EventsOutcome::EventsComputed},
      {"just below -1", std::nextafter(-1.0, -2.0), EventsOutcome::PolarDay},
  };
  for (const auto& c : cases) EXPECT_EQ(polarTestOf(c.riseCosine), c.outcome) << c.name;
  // Exactly 1 or -1 has no arc cosine: the hour angle is 0.
  EXPECT_EQ(riseHourAngleOf(1.0), 0.0);
  EXPECT_EQ(riseHourAngleOf(-1.0), 0.0);
  // The Sun rises before it reaches the meridian, so the angle is 360 less the arc cosine: 360 -
  // 90 = 270, and 360 - 60 = 300 for a cosine of 0.5. These are not rounded, hence the tolerance.
  EXPECT_NEAR(riseHourAngleOf(0.0), 270.0, 1e-9);
  EXPECT_NEAR(riseHourAngleOf(0.5), 300.0, 1e-9);
}

TEST(EventTimes, DayLengths) {
  // The first row needs an hour borrowed for its minutes, as 7 is less than 59; equal minutes must
  // borrow none. A sunset earlier on the clock than the sunrise counts as the next day's.
  const struct {
    const char* name;
    ClockTime sunrise, sunset;
    int hours, minutes;
  } cases[] = {
      {"1 Jan 2024, Moscow", {8, 59}, {16, 7}, 7, 8},
      {"21 Jun 2024, Moscow", {3, 45}, {21, 18}, 17, 33},
      {"equal minutes", {6, 0}, {18, 0}, 12, 0},
      {"sunset after midnight", {4, 31}, {1, 33}, 21, 2},
      {"sunset hour 24", {5, 9}, {24, 55}, 19, 46},
  };
  for (const auto& c : cases) {
    const DayLength length = dayLengthOf(c.sunrise, c.sunset);
    EXPECT_EQ(length.hours, c.hours) << c.name;
    EXPECT_EQ(length.minutes, c.minutes) << c.name;
  }
}

TEST(EventTimes, CulminationFromSunriseAndTheEveningArc) {
  // The evening arc is the hour angle at 15 degrees an hour, added to the sunrise: 52.5 degrees
  // are 3 h 30, and 8:59 becomes 12:29. The hour is reduced before the minutes carry, so 22:50 and
  // 2 h give 0:50, while 23:40 and 30 minutes give 24:10.
  const struct {
    const char* name;
    double setHourAngle;
    ClockTime sunrise;
    HourMinute culmination;
  } cases[] = {
      {"3.5 h arc, the minute carried", 52.5, {8, 59}, {12, 29}},
      {"no sunset hour angle: at sunrise", 0.0, {8, 59}, {8, 59}},
      {"hour reduced past midnight", 30.0, {22, 50}, {0, 50}},
      {"a carry is not reduced again", 7.5, {23, 40}, {24, 10}},
  };
  for (const auto& c : cases) {
    const ClockTime t = culminationOf(c.setHourAngle, c.sunrise);
    expectTime(c.name, t.hour, t.minute, c.culmination);
  }
}

TEST(EventTimes, TwilightBeginningsAndEnds) {
  const double sunrise = hoursOf(8, 59);
  const double sunset = hoursOf(16, 7);
  // Beginnings subtract the duration and ends add it, both reduced to the clock before the split.
  // A negative duration moves an end backwards: 1.55 h less 10.517 h is -8.967 h, which becomes
  // 15.033 h, or 15:02.
  const struct {
    const char* name;
    ClockTime time;
    HourMinute expected;
  } cases[] = {
      {"civil begins, 1 Jan 2024, Moscow", twilightBeginOf(sunrise, 46), {8, 13}},
      {"civil ends, 1 Jan 2024, Moscow", twilightEndOf(sunset, 46), {16, 53}},
      {"begins before midnight", twilightBeginOf(0.75, 60), {23, 45}},
      {"ends after midnight", twilightEndOf(23.5, 41), {0, 11}},
      {"all night: a negative duration", twilightEndOf(1.55, -631), {15, 2}},
  };
  for (const auto& c : cases) expectTime(c.name, c.time.hour, c.time.minute, c.expected);
}

TEST(EventTimes, TwilightDurationsAsShown) {
  // Each degree between the two angles is four minutes: 15 degrees give 60, and -120 give -480.
  EXPECT_EQ(twilightMinutesOf(60.0, 45.0), 60.0);
  EXPECT_EQ(twilightMinutesOf(0.0, 120.0), -480.0);  // all night
  EXPECT_EQ(civilShownMinutesOf(-3.0), 0.0);
  EXPECT_EQ(civilShownMinutesOf(46.0), 46.0);
  EXPECT_EQ(nauticalPartMinutesOf(95.0, 46.0), 49.0);
  // Without a nautical twilight the part is 0, not the difference of -541. The astronomical part
  // below has no such floor: -480 less -300 stays -180.
  EXPECT_EQ(nauticalPartMinutesOf(-480.0, 61.0), 0.0);
  EXPECT_EQ(astroPartMinutesOf(-480.0, -300.0), -180.0);  // keeps its sign
}

// Only the sum is rounded: the first comes to -23.0674 and the second to -23.0704, so both show
// -23.07 though their terms differ.
TEST(EventTimes, DeclinationAtSunriseInTwoDecimals) {
  // 1 Jan 2024, Moscow: -23.0961 + 8.983 h x 0.0032 degrees per hour.
  EXPECT_EQ(declinationAtSunrise(-23.0961, 0.0032, hoursOf(8, 59)), -23.07);
  // The year table's rounded declination and rate: -23.1 + 8.983 x 0.0033.
  EXPECT_EQ(declinationAtSunriseUnroundedTerms(-23.1, 0.0033, hoursOf(8, 59)), -23.07);
}

// For a southern latitude the azimuth is taken from 180, so 134.13 shows as 45.87 and the ends 0
// and 180 change places; a northern one passes unchanged.
TEST(EventTimes, AzimuthAsShownAfterTheLatitudesName) {
  const struct {
    bool southern;
    double azimuth, shown;
  } cases[] = {
      {false, 134.13, 134.13}, {true, 134.13, 45.87}, {true, 45.02, 134.98},
      {true, 180.0, 0.0},      {true, 0.0, 180.0},    {false, 37.4, 37.4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shownRiseAzimuth(c.azimuth, c.southern), c.shown) << c.southern << " " << c.azimuth;
  }
}

}  // namespace
}  // namespace sunrise
