/*
 * Computes the same place and date twice, once with the default rules and once with a single rule
 * changed, and compares the two results field by field. Typed texts are read into an observer
 * input, the calendar part is filled first, and the day is then assembled into the same result. A
 * last test ties the default rules to the result of computeDay.
 */
#include "solar/daily.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/numeric.h"
#include "solar/calendar.h"
#include "solar/fixtures.h"

namespace sunrise {
namespace {

using testing::inputOf;
using testing::moscow;
using testing::Typed;

// Takes the steps one by one instead of calling computeDay, because the rules have to be passed
// in. The calendar values must be in r before assembleDay receives it.
DayResult assembled(const Typed& typed, const DayRules& rules) {
  const ObserverInput input = inputOf(typed);
  DayResult r;
  computeCalendar(input.day, input.month, input.year, r);
  assembleDay(input, latitudeTrig(input.latitude), rules, r);
  return r;
}

// Each rule by which a day can differ from the Compute command's changes
// what it says and nothing it does not: a rule that leaks into another
// quantity, or is not applied, shows here.
TEST(AssembleDay, EachRuleChangesOnlyItsOwnQuantities) {
  const Typed polarNight{"1", "1", "2024", "80", "0", "N", "15", "0", "E", "1"};
  const Typed astroAllNight{"21", "6", "2024", "50", "0", "N", "30", "0", "E", "3"};
  struct Case {
    const char* name;
    Typed typed;
    std::function<void(DayRules&)> rule;
    // Receives the default result first and the changed one second; swapping them would reverse
    // the meaning of each comparison.
    std::function<void(const DayResult& plain, const DayResult& ruled)> check;
  };
  const Case cases[] = {
      {"two-decimal declinations, 1 Jan 2024, 55°45′ N", moscow("1", "1"),
       [](DayRules& r) { r.roundDeclinations = true; },
       [](const DayResult& plain, const DayResult& ruled) {
         // Near -23.0961 and -23.0192 these become -23.1 and -23.02, while the event values must
         // not notice the rounding.
         EXPECT_EQ(ruled.declinationToday, roundEven(plain.declinationToday, 2));
         EXPECT_EQ(ruled.declinationTomorrow, roundEven(plain.declinationTomorrow, 2));
         EXPECT_EQ(ruled.riseCosine, plain.riseCosine);
         EXPECT_EQ(ruled.sunset.minute, plain.sunset.minute);
       }},
      {"sunrise altitude for sunset, 1 Jan 2024, 55°45′ N", moscow("1", "1"),
       [](DayRules& r) { r.events.sinSetDepression = kSinRiseAltitude; },
       [](const DayResult& plain, const DayResult& ruled) {
         EXPECT_NE(ruled.setCosine, plain.setCosine);
         EXPECT_EQ(ruled.riseCosine, plain.riseCosine);
         EXPECT_EQ(ruled.civilCosine, plain.civilCosine);
         EXPECT_EQ(ruled.declination, plain.declination);
       }},
      {"on through the polar night, 1 Jan 2024, 80° N", polarNight,
       [](DayRules& r) { r.events.stopAtPolarTests = false; },
       [](const DayResult& plain, const DayResult& ruled) {
         EXPECT_EQ(plain.kind, DayKind::PolarNight);
         EXPECT_EQ(ruled.kind, DayKind::PolarNight);
         // Zero is the initial value, so it shows that the evening was not reached.
         EXPECT_EQ(plain.setSun.eventTime, 0.0);
         EXPECT_NE(ruled.setSun.eventTime, 0.0);
         // With a cosine above 1 there is no hour angle, so it stays 0 even though the calculation
         // goes on.
         EXPECT_EQ(ruled.riseHourAngle, 0.0);
         EXPECT_NE(ruled.declination, 0.0);
       }},
      {"no negative astronomical part, 21 Jun 2024, 50° N", astroAllNight,
       [](DayRules& r) { r.events.clampAstroPart = true; },
       [](const DayResult& plain, const DayResult& ruled) {
         // The part is astronomical minus nautical minutes, which is negative when astronomical
         // twilight lasts all night. The clamp touches this difference alone, not the total or the
         // flag.
         EXPECT_LT(plain.astroPartMinutes, 0.0);
         EXPECT_EQ(ruled.astroPartMinutes, 0.0);
         EXPECT_EQ(ruled.astroMinutes, plain.astroMinutes);
         EXPECT_EQ(ruled.astroAllNight, plain.astroAllNight);
       }},
      {"kind from the polar tests alone, 21 Jun 2024, 55°45′ N", moscow("21", "6"),
       [](DayRules& r) { r.classifyFully = false; },
       [](const DayResult& plain, const DayResult& ruled) {
         EXPECT_EQ(plain.kind, DayKind::TwilightNight);
         EXPECT_EQ(ruled.kind, DayKind::Normal);
         EXPECT_EQ(ruled.criticalAltitude, 0.0);
         EXPECT_FALSE(ruled.astroAllNight);
         EXPECT_EQ(ruled.sunrise.minute, plain.sunrise.minute);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh rules for each case keep an earlier case's change from carrying over.
    DayRules rules;
    c.rule(rules);
    c.check(assembled(c.typed, DayRules{}), assembled(c.typed, rules));
  }
}

TEST(AssembleDay, TheComputeCommandsRulesAreTheDefault) {
  const Typed typed = moscow("21", "6");
  EXPECT_EQ(assembled(typed, DayRules{}), testing::dayOf(typed));
}

}  // namespace
}  // namespace sunrise
