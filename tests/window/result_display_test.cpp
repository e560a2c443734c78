/*
 * Checks how the result of a computation becomes the labels, tooltip and pictures of the result
 * window. Most cases type field texts and go through the whole compute command; a few fill a
 * DayResult by hand and call showDayResult, to reach values that are awkward to get from a date.
 * The window is passed and returned by value, so a case can show one day over another and see what
 * the earlier day leaves behind.
 */
#include "window/result_display.h"

#include <gtest/gtest.h>

#include "window/compute_command.h"
#include "solar/fixtures.h"

namespace sunrise {
namespace {

using testing::fieldsOf;
using testing::moscow;
using testing::Typed;

// Works on its own copy of the window, so the caller's stays as it was and can be compared or
// reused. Pass the returned window on to chain days.
ResultWindow computeIn(ResultWindow window, const Typed& typed, std::string_view sep = ",") {
  const ComputeRun run = runComputeCommand(fieldsOf(typed), {}, sep, window);
  // EXPECT is used because the fatal ASSERT macros need a function that returns void. Refused
  // input therefore fails the case but still returns a window.
  EXPECT_TRUE(run.prelude.accepted()) << run.prelude.message.value_or("");
  return window;
}

ResultWindow compute(const Typed& typed, std::string_view sep = ",") { return computeIn({}, typed, sep); }

TEST(ResultDisplay, WinterDayInMoscowWithEitherSeparator) {
  struct Row {
    // A pointer to member lets one row name a label once and read it from both windows.
    std::string ResultWindow::*label;
    const char* comma;
    const char* fullStop;
  };
  // The times agree with one another: 8:59 to 16:07 is 7 h 08, with its middle at 12:33. Twilight
  // starts at 8:13, 7:24 and 6:39, which are steps of 46, 49 and 45 minutes back from sunrise, the
  // three durations of Label37. The separator changes just the Julian date, the declination and
  // the azimuth.
  const Row rows[] = {
      {&ResultWindow::Label14, "Юлианская дата 2460310,5 ( 1 )", "Юлианская дата 2460310.5 ( 1 )"},
      {&ResultWindow::Label37, "Продолжительность сумерек  46 / 49 / 45", "Продолжительность сумерек  46 / 49 / 45"},
      {&ResultWindow::Label8, "Долгота дня 7 час 08 мин", "Долгота дня 7 час 08 мин"},
      {&ResultWindow::Label9, "Кульминация в 12 час 33 мин", "Кульминация в 12 час 33 мин"},
      {&ResultWindow::Label1, "Восход солнца в 8 час 59 мин", "Восход солнца в 8 час 59 мин"},
      {&ResultWindow::Label23, "Заход солнца в 16 час 07 мин", "Заход солнца в 16 час 07 мин"},
      {&ResultWindow::Label12, "Склонение Солнца -23,07 град", "Склонение Солнца -23.07 град"},
      {&ResultWindow::Label13, "Азимут восхода N 134,13 град E", "Азимут восхода N 134.13 град E"},
      {&ResultWindow::Label2, "Начало гражданских сумерек в 8 час 13 мин", "Начало гражданских сумерек в 8 час 13 мин"},
      {&ResultWindow::Label3, "Конец гражданских сумерек в 16 час 53 мин", "Конец гражданских сумерек в 16 час 53 мин"},
      {&ResultWindow::Label4, "Начало навигационных сумерек в 7 час 24 мин", "Начало навигационных сумерек в 7 час 24 мин"},
      {&ResultWindow::Label5, "Конец навигационных сумерек в 17 час 42 мин", "Конец навигационных сумерек в 17 час 42 мин"},
      {&ResultWindow::Label6, "Начало астрономических сумерек в 6 час 39 мин", "Начало астрономических сумерек в 6 час 39 мин"},
      {&ResultWindow::Label7, "Конец астрономических сумерек в 18 час 27 мин", "Конец астрономических сумерек в 18 час 27 мин"},
  };
  const ResultWindow comma = compute(moscow("1", "1"), ",");
  const ResultWindow fullStop = compute(moscow("1", "1"), ".");
  for (const Row& row : rows) {
    EXPECT_EQ(comma.*row.label, row.comma);
    EXPECT_EQ(fullStop.*row.label, row.fullStop);
  }
  EXPECT_EQ(comma.label37Tooltip, "Продолжительность сумерек гражданских/навигационных/астрономических в минутах");
  EXPECT_FALSE(comma.Image1);
  EXPECT_FALSE(comma.Image2);
  EXPECT_FALSE(comma.Image7);
  EXPECT_TRUE(comma.Image8);
}

TEST(ResultDisplay, AstronomicalTwilightAllNightAndTheTwoValueDurations) {
  // The texts are the day, month and year, the latitude and longitude, each with degrees, minutes
  // and side, and then the zone.
  const ResultWindow w = compute({"21", "6", "2024", "50", "0", "N", "30", "0", "E", "3"});
  EXPECT_EQ(w.Label6, "Астрономические сумерки всю ночь!");
  // This label holds one space, not an empty text, so a comparison with "" would fail.
  EXPECT_EQ(w.Label7, " ");
  // Astronomical twilight has no end on such a night, so its duration is left out and the tooltip
  // names two kinds.
  EXPECT_EQ(w.Label37, "Продолжительность сумерек  45 / 65");
  EXPECT_EQ(w.label37Tooltip, "Продолжительность гражданских / навигационных сумерек");

  // A three-value day afterwards brings the three-twilight tooltip back.
  const ResultWindow next = computeIn(w, moscow("1", "1"));
  EXPECT_EQ(next.label37Tooltip, "Продолжительность сумерек гражданских/навигационных/астрономических в минутах");
}

TEST(ResultDisplay, NauticalTwilightAllNight) {
  // Filled by hand with both all-night flags set: the nautical text wins and Label6 stays empty.
  // The parts of 0 and -300 minutes must not appear among the durations, which leaves the civil 61
  // alone.
  DayResult r;
  r.kind = DayKind::Normal;
  r.nauticalAllNight = true;
  r.astroAllNight = true;
  r.civilShownMinutes = 61;
  r.nauticalPartMinutes = 0;
  r.astroPartMinutes = -300;
  ResultWindow w;
  showDayResult(r, "N", ",", w);
  EXPECT_EQ(w.Label37, "Продолжительность сумерек  61");
  EXPECT_EQ(w.label37Tooltip, "Продолжительность гражданских сумерек");
  EXPECT_EQ(w.Label4, "Навигационные сумерки всю ночь !");
  EXPECT_EQ(w.Label5, "");
  EXPECT_EQ(w.Label6, "");
  EXPECT_EQ(w.Label7, " ");
}

TEST(ResultDisplay, SummerAndWinterKindsShowThePenguins) {
  const ResultWindow w = compute(moscow("21", "6"));
  EXPECT_EQ(w.Label2, "Сумеречная ночь!");
  EXPECT_EQ(w.Label4, "");  // the all-night text gives way to the kind
  // The kind is told in Label2 alone; the other twilight labels and the durations are emptied,
  // while sunrise keeps its time.
  for (std::string ResultWindow::*label : {&ResultWindow::Label3, &ResultWindow::Label5, &ResultWindow::Label6,
                                           &ResultWindow::Label7, &ResultWindow::Label37})
    EXPECT_EQ(w.*label, "");
  EXPECT_EQ(w.Label1, "Восход солнца в 3 час 45 мин");
  EXPECT_TRUE(w.Image7);
  EXPECT_TRUE(w.Image9);
  EXPECT_FALSE(w.Image1);
  EXPECT_FALSE(w.Image2);
  EXPECT_FALSE(w.Image8);

  const ResultWindow winter = compute({"12", "12", "2024", "67", "00", "N", "30", "0", "E", "3"});
  EXPECT_EQ(winter.Label2, "Белый сумеречный день!");
  // A normal day afterwards hides the penguins but leaves the stand-by
  // button in place of the year-report button.
  const ResultWindow after = computeIn(winter, moscow("1", "1"));
  EXPECT_FALSE(after.Image7);
  EXPECT_TRUE(after.Image9);
  EXPECT_FALSE(after.Image8);
}

TEST(ResultDisplay, PolarNightAndDayClearEveryOtherLabel) {
  // Starts with the labels of a normal day filled in, so that a label not cleared by the polar
  // night would be seen.
  ResultWindow before = compute(moscow("1", "1"));
  const ResultWindow night = computeIn(before, {"1", "1", "2024", "80", "0", "N", "15", "0", "E", "1"});
  EXPECT_EQ(night.Label1, "Полярная ночь!");
  // Goes through the table of labels, so a label added there is checked too; Label1 is skipped
  // because it carries the message.
  for (const LabelInfo& label : kResultLabels) {
    if (label.name == "Label1") continue;
    EXPECT_EQ(night.*label.text, "") << label.name;
  }
  EXPECT_TRUE(night.Image2);
  EXPECT_TRUE(night.Image9);
  EXPECT_FALSE(night.Image1);
  EXPECT_FALSE(night.Image7);
  EXPECT_FALSE(night.Image8);

  // Shown over the polar night, so the pictures must be swapped: Image1 and Image8 come on, Image2
  // and Image9 go off. A normal day does not bring Image8 back in this way.
  const ResultWindow day = computeIn(night, {"21", "6", "2024", "80", "0", "N", "15", "0", "E", "1"});
  EXPECT_EQ(day.Label1, "Полярный день!");
  EXPECT_EQ(day.Label14, "");
  EXPECT_TRUE(day.Image1);
  EXPECT_TRUE(day.Image8);
  EXPECT_FALSE(day.Image2);
  EXPECT_FALSE(day.Image9);
}

TEST(ResultDisplay, AClockHourOf24IsShownAsMidnight) {
  // Sunset at 24 h 55 in the result: 0 h 55 on the clock. The day length
  // is a duration and keeps its hours.
  const ResultWindow w = compute({"21", "6", "2024", "62", "0", "N", "0", "0", "E", "2", "1"});
  // Only the hour 24 turns to 0 and the minutes stand. Taking 19 h 46 from 24 h 55 puts sunrise at
  // about 5 h 09.
  EXPECT_EQ(w.Label23, "Заход солнца в 0 час 55 мин");
  EXPECT_EQ(w.Label8, "Долгота дня 19 час 46 мин");

  // Sets the hour 24 for four different labels; with minute 5 the last reads 0 h 05, and the
  // minutes not set here show as 00.
  DayResult r;
  r.sunriseHour = 24;
  r.culminationHour = 24;
  r.civilBeginHour = 24;
  r.astroEndHour = 24;
  r.astroEndMinute = 5;
  r.astroPartMinutes = 1;
  ResultWindow direct;
  showDayResult(r, "N", ",", direct);
  EXPECT_EQ(direct.Label1, "Восход солнца в 0 час 00 мин");
  EXPECT_EQ(direct.Label9, "Кульминация в 0 час 00 мин");
  EXPECT_EQ(direct.Label2, "Начало гражданских сумерек в 0 час 00 мин");
  EXPECT_EQ(direct.Label7, "Конец астрономических сумерек в 0 час 05 мин");
}

TEST(ResultDisplay, SouthernAzimuthIsReckonedFromTheSouth) {
  // At 35° S in December the Sun rises 119.05° from north, in the south-east.
  const ResultWindow december = compute({"21", "12", "2024", "35", "0", "S", "18", "0", "E", "2"});
  // Counted from the south: 180 - 119.05 = 60.95. In June the Sun rises north of east, 60.95° from
  // north, so the same reckoning gives 119.05.
  EXPECT_EQ(december.Label13, "Азимут восхода S 60,95 град E");
  const ResultWindow june = compute({"21", "6", "2024", "35", "0", "S", "18", "0", "E", "2"});
  EXPECT_EQ(june.Label13, "Азимут восхода S 119,05 град E");
}

TEST(ResultDisplay, ClockTextPadsTheMinuteOnly) {
  // The hour 0 stays one digit while the minute 5 becomes 05.
  EXPECT_EQ(clockText("Восход солнца в ", 0, 5, ","), "Восход солнца в 0 час 05 мин");
  EXPECT_EQ(clockText("Восход солнца в ", 8, 0, ","), "Восход солнца в 8 час 00 мин");
  EXPECT_EQ(clockText("Долгота дня ", 17, 10, ","), "Долгота дня 17 час 10 мин");
}

}  // namespace
}  // namespace sunrise
