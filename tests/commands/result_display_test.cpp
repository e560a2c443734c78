/*
 * Checks the texts and pictures that a computed day puts into a ResultWindow. Most cases run typed
 * fields through runComputeCommand; a few build a DayResult by hand and give it to showDayResult,
 * to set exact values such as an hour of 24. The window outlives a computation, so several tests
 * compute a second day into the window of the first and look for texts or pictures that should
 * have been replaced, cleared or kept. Expected texts are compared character for character, down
 * to a lone space.
 */
#include "commands/result_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "commands/compute_command.h"
#include "solar/fixtures.h"
#include "worked_example_labels.h"

namespace sunrise {
namespace {

using testing::fieldsOf;
using testing::moscow;
using testing::Typed;

// The window comes in by value, so the caller's copy stays as it was and can serve as the "before"
// state; the command writes into the copy that is returned. EXPECT is used because ASSERT cannot
// stand in a function that returns a value.
ResultWindow computeIn(ResultWindow window, const Typed& typed, std::string_view sep = ",") {
  const ComputeRun run = runComputeCommand(fieldsOf(typed), {}, sep, window);
  EXPECT_TRUE(run.prelude.accepted()) << run.prelude.message.value_or("");
  return window;
}

// Starts from a default window, so nothing of an earlier day can show through.
ResultWindow compute(const Typed& typed, std::string_view sep = ",") { return computeIn({}, typed, sep); }

TEST(ResultDisplay, WinterDayInMoscowWithEitherSeparator) {
  // Each label's field of the engine's results.
  const std::map<std::string, std::string ResultWindow::*> fields = {
      {"Label14", &ResultWindow::julianDate},    {"Label37", &ResultWindow::durations},
      {"Label8", &ResultWindow::dayLength},      {"Label9", &ResultWindow::culmination},
      {"Label1", &ResultWindow::sunrise},        {"Label23", &ResultWindow::sunset},
      {"Label12", &ResultWindow::declination},   {"Label13", &ResultWindow::azimuth},
      {"Label2", &ResultWindow::civilBegin},     {"Label3", &ResultWindow::civilEnd},
      {"Label4", &ResultWindow::nauticalBegin},  {"Label5", &ResultWindow::nauticalEnd},
      {"Label6", &ResultWindow::astroBegin},     {"Label7", &ResultWindow::astroEnd},
  };
  const auto labels = testing::workedExampleLabels();
  // Equal sizes, together with the lookup of each label below, keep the two lists in step: a label
  // added to one of them alone fails the test.
  ASSERT_EQ(labels.size(), fields.size());
  const ResultWindow comma = compute(moscow("1", "1"), ",");
  const ResultWindow fullStop = compute(moscow("1", "1"), ".");
  for (const auto& [label, text] : labels) {
    // Has to come before at(), which throws on an unknown label.
    ASSERT_TRUE(fields.contains(label)) << label;
    // The expected text for the full stop is made by replacing every comma, which works as long as
    // the labels use commas for decimals and not as punctuation.
    std::string withFullStop = text;
    std::replace(withFullStop.begin(), withFullStop.end(), ',', '.');
    EXPECT_EQ(comma.*fields.at(label), text) << label;
    EXPECT_EQ(fullStop.*fields.at(label), withFullStop) << label;
  }
  // The tooltip is not among the labels of the worked example, so it is compared separately.
  EXPECT_EQ(comma.durationsTooltip, "Продолжительность сумерек гражданских/навигационных/астрономических в минутах");
  EXPECT_FALSE(comma.dayBanner);
  EXPECT_FALSE(comma.nightBanner);
  EXPECT_FALSE(comma.penguins);
  EXPECT_TRUE(comma.yearReportButton);
}

TEST(ResultDisplay, AstronomicalTwilightAllNightAndTheTwoValueDurations) {
  // At midnight the Sun is about 90° − 50° − 23.4° = 16.6° below the horizon: past the 12° of
  // nautical twilight but short of 18°. Astronomical twilight thus never ends, and two durations
  // remain to be shown.
  const ResultWindow w = compute({"21", "6", "2024", "50", "0", "N", "30", "0", "E", "3"});
  EXPECT_EQ(w.astroBegin, "Астрономические сумерки всю ночь!");
  // This label is left with a single space and not an empty text.
  EXPECT_EQ(w.astroEnd, " ");
  EXPECT_EQ(w.durations, "Продолжительность сумерек  45 / 65");
  EXPECT_EQ(w.durationsTooltip, "Продолжительность гражданских / навигационных сумерек");

  // A three-value day afterwards brings the three-twilight tooltip back.
  const ResultWindow next = computeIn(w, moscow("1", "1"));
  EXPECT_EQ(next.durationsTooltip, "Продолжительность сумерек гражданских/навигационных/астрономических в минутах");
}

TEST(ResultDisplay, NauticalTwilightAllNight) {
  DayResult r;
  r.kind = DayKind::Normal;
  r.nauticalAllNight = true;
  r.astroAllNight = true;
  // Of the three durations just the 61 is printed; the 0 and the −300 must not reach the label or
  // the tooltip.
  r.civilShownMinutes = 61;
  r.nauticalPartMinutes = 0;
  r.astroPartMinutes = -300;
  ResultWindow w;
  showDayResult(r, "N", false, ",", w);
  EXPECT_EQ(w.durations, "Продолжительность сумерек  61");
  EXPECT_EQ(w.durationsTooltip, "Продолжительность гражданских сумерек");
  // Both all-night flags are set, and the nautical text takes precedence: a Sun that stays above
  // −12° stays above −18° too, so the astronomical label is left empty.
  EXPECT_EQ(w.nauticalBegin, "Навигационные сумерки всю ночь !");
  EXPECT_EQ(w.nauticalEnd, "");
  EXPECT_EQ(w.astroBegin, "");
  EXPECT_EQ(w.astroEnd, " ");
}

TEST(ResultDisplay, SummerAndWinterKindsShowThePenguins) {
  // Around midsummer in Moscow the Sun sinks to about 90° − 55.75° − 23.4° = 10.8° below the
  // horizon, so it does not reach the nautical 12°.
  const ResultWindow w = compute(moscow("21", "6"));
  EXPECT_EQ(w.civilBegin, "Сумеречная ночь!");
  EXPECT_EQ(w.nauticalBegin, "");  // the all-night text gives way to the kind
  for (std::string ResultWindow::*label : {&ResultWindow::civilEnd, &ResultWindow::nauticalEnd, &ResultWindow::astroBegin,
                                           &ResultWindow::astroEnd, &ResultWindow::durations})
    EXPECT_EQ(w.*label, "");
  EXPECT_EQ(w.sunrise, "Восход солнца в 3 час 45 мин");
  EXPECT_TRUE(w.penguins);
  EXPECT_TRUE(w.yearReportStandBy);
  EXPECT_FALSE(w.dayBanner);
  EXPECT_FALSE(w.nightBanner);
  EXPECT_FALSE(w.yearReportButton);

  // The noon Sun stands close to 90° − 67° − 23° = 0°, right at the horizon, yet this is not a
  // polar night.
  const ResultWindow winter = compute({"12", "12", "2024", "67", "00", "N", "30", "0", "E", "3"});
  EXPECT_EQ(winter.civilBegin, "Белый сумеречный день!");
  // A normal day afterwards hides the penguins but leaves the stand-by
  // button in place of the year-report button.
  const ResultWindow after = computeIn(winter, moscow("1", "1"));
  EXPECT_FALSE(after.penguins);
  EXPECT_TRUE(after.yearReportStandBy);
  EXPECT_FALSE(after.yearReportButton);
}

TEST(ResultDisplay, PolarNightAndDayClearEveryOtherLabel) {
  // A filled window, so that the empty labels below prove clearing and not merely a fresh start.
  ResultWindow before = compute(moscow("1", "1"));
  const ResultWindow night = computeIn(before, {"1", "1", "2024", "80", "0", "N", "15", "0", "E", "1"});
  EXPECT_EQ(night.sunrise, "Полярная ночь!");
  for (const ResultLabelRow& label : kResultLabels) {
    // This label carries the polar night text itself.
    if (label.control == "Label1") continue;
    EXPECT_EQ(night.*label.text, "") << label.control;
  }
  EXPECT_TRUE(night.nightBanner);
  EXPECT_TRUE(night.yearReportStandBy);
  EXPECT_FALSE(night.dayBanner);
  EXPECT_FALSE(night.penguins);
  EXPECT_FALSE(night.yearReportButton);

  // Computed on top of the night, so its banner and the stand-by button have to be taken down, not
  // just left unset.
  const ResultWindow day = computeIn(night, {"21", "6", "2024", "80", "0", "N", "15", "0", "E", "1"});
  EXPECT_EQ(day.sunrise, "Полярный день!");
  EXPECT_EQ(day.julianDate, "");
  EXPECT_TRUE(day.dayBanner);
  EXPECT_TRUE(day.yearReportButton);
  EXPECT_FALSE(day.nightBanner);
  EXPECT_FALSE(day.yearReportStandBy);
}

TEST(ResultDisplay, TheFirstMorningOfPolarDayHasNoSunset) {
  // Murmansk, 68°59′ N 33°06′ E, zone 3. The Sun sets in the small hours of
  // 20 May 2024, rises at 1:04 and does not set again until July: the
  // evening of the 20th stays above the horizon, and the formulas' sunset
  // at 12:44 is the Sun on the meridian.
  const auto murmansk = [](std::string day) {
    return Typed{std::move(day), "5", "2024", "68", "59", "N", "33", "06", "E", "3"};
  };
  const ResultWindow before = compute(murmansk("19"));
  EXPECT_EQ(before.sunrise, "Восход солнца в 1 час 23 мин");
  EXPECT_EQ(before.sunset, "Заход солнца в 0 час 14 мин");
  // The sunset at 0:14 belongs to the following midnight: 24:14 − 1:23 = 22 h 51 min.
  EXPECT_EQ(before.dayLength, "Долгота дня 22 час 51 мин");
  EXPECT_EQ(before.culmination, "Кульминация в 12 час 53 мин");

  // Reuses the window of the 19th, so the old sunset and day length would remain if they were not
  // overwritten.
  const ResultWindow first = computeIn(before, murmansk("20"));
  EXPECT_EQ(first.sunrise, "Восход солнца в 1 час 04 мин");
  EXPECT_EQ(first.sunset, "Солнце не заходит");
  EXPECT_EQ(first.culmination, "Кульминация в 12 час 44 мин");
  EXPECT_EQ(first.dayLength, "");
  EXPECT_EQ(first.declination, "Склонение Солнца 19,95 град");
  EXPECT_EQ(first.azimuth, "Азимут восхода N 17,94 град E");
  EXPECT_EQ(first.civilBegin, "Белые ночи!");
  EXPECT_TRUE(first.penguins);

  const ResultWindow polar = computeIn(first, murmansk("21"));
  EXPECT_EQ(polar.sunrise, "Полярный день!");
  EXPECT_EQ(polar.sunset, "");

  // The meridian's hour of 24 reads as midnight, as every clock does.
  DayResult r;
  // With this cosine the sunset time is read as the culmination: 24:03 in the result becomes 0 час
  // 03 мин there, and the sunset label gets words instead.
  r.setCosine = -1.0;
  r.sunset.hour = 24;
  r.sunset.minute = 3;
  ResultWindow direct;
  showDayResult(r, "N", false, ",", direct);
  EXPECT_EQ(direct.sunset, "Солнце не заходит");
  EXPECT_EQ(direct.culmination, "Кульминация в 0 час 03 мин");
  EXPECT_EQ(direct.dayLength, "");
}

TEST(ResultDisplay, AClockHourOf24IsShownAsMidnight) {
  // Sunset at 24 h 55 in the result: 0 h 55 on the clock. The day length
  // is a duration and keeps its hours.
  const ResultWindow w = compute({"21", "6", "2024", "62", "0", "N", "0", "0", "E", "2", "1"});
  EXPECT_EQ(w.sunset, "Заход солнца в 0 час 55 мин");
  EXPECT_EQ(w.dayLength, "Долгота дня 19 час 46 мин");

  // Sets the hour of 24 directly, to cover labels other than sunset; the minutes are kept, so
  // 24:05 reads 0:05.
  DayResult r;
  r.sunrise.hour = 24;
  r.culmination.hour = 24;
  r.civilBegin.hour = 24;
  r.astroEnd.hour = 24;
  r.astroEnd.minute = 5;
  r.astroPartMinutes = 1;
  ResultWindow direct;
  showDayResult(r, "N", false, ",", direct);
  EXPECT_EQ(direct.sunrise, "Восход солнца в 0 час 00 мин");
  EXPECT_EQ(direct.culmination, "Кульминация в 0 час 00 мин");
  EXPECT_EQ(direct.civilBegin, "Начало гражданских сумерек в 0 час 00 мин");
  EXPECT_EQ(direct.astroEnd, "Конец астрономических сумерек в 0 час 05 мин");
}

TEST(ResultDisplay, SouthernAzimuthIsReckonedFromTheSouth) {
  // At 35° S in December the Sun rises 119.05° from north, in the south-east.
  const ResultWindow december = compute({"21", "12", "2024", "35", "0", "S", "18", "0", "E", "2"});
  // 180° − 119.05° = 60.95°, counted from the south. In June the Sun rises 60.95° from north,
  // which makes 119.05° from the south.
  EXPECT_EQ(december.azimuth, "Азимут восхода S 60,95 град E");
  const ResultWindow june = compute({"21", "6", "2024", "35", "0", "S", "18", "0", "E", "2"});
  EXPECT_EQ(june.azimuth, "Азимут восхода S 119,05 град E");
}

// This overload takes the label, the whole hour and the minute. The minute gets two digits, 5
// becoming 05, while the hour stays as short as it is.
TEST(ResultDisplay, ClockTextPadsTheMinuteOnly) {
  EXPECT_EQ(clockText(Text::sunrise, 0, 5, ","), "Восход солнца в 0 час 05 мин");
  EXPECT_EQ(clockText(Text::sunrise, 8, 0, ","), "Восход солнца в 8 час 00 мин");
  EXPECT_EQ(clockText(Text::dayLength, 17, 10, ","), "Долгота дня 17 час 10 мин");
}

}  // namespace
}  // namespace sunrise
