/*
 * Feeds typed field texts to runPrelude and checks the message and the stage at which the input is
 * refused, or that it is accepted. Most cases start from a fresh set of accepted fields and spoil
 * one or two of them, so the refusal can be put down to that edit. Other tests pin the order of
 * the checks, the blank minutes that get filled on the way, and the numbers read from accepted
 * input. The last two pass the outcome on to applyPreludeToWindow, whose effect on a window
 * depends on both the command and the stage reached.
 */
#include "commands/prelude.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "solar/fixtures.h"

namespace sunrise {
namespace {

// 1 January 2024 at 55°45′ N 37°37′ E, zone 3: accepted as it stands.
FieldTexts moscow() { return testing::fieldsOf(testing::moscow("1", "1")); }

// One row of a table: the edit is made on a fresh set of accepted fields, so rows cannot affect
// one another. A row with a null message must carry the stage Accepted, because the stage is
// compared in both cases.
struct RefusalCase {
  const char* name;
  std::function<void(FieldTexts&)> edit;
  const char* message;  // nullptr: accepted
  PreludeStage stage;
};

// Runs one row and reports failures under its name. The checks are EXPECTs, so one wrong row does
// not keep the rest of the table from running.
void expectOutcome(const RefusalCase& c) {
  FieldTexts f = moscow();
  c.edit(f);
  const PreludeOutcome out = runPrelude(f);
  // The null message has to be dealt with first, since comparing a std::string with a null pointer
  // is undefined.
  if (c.message == nullptr) {
    EXPECT_TRUE(out.accepted()) << c.name << ": " << out.message.value_or("");
  } else {
    // The substitute text makes an unexpected acceptance fail as an ordinary mismatch, without
    // reading an empty optional.
    EXPECT_EQ(out.message.value_or("(accepted)"), c.message) << c.name;
  }
  // The message alone does not tell where the prelude stopped: the same date message comes from
  // PresenceAndDate for a day text and from DateValues for a month or year text.
  EXPECT_EQ(out.stage, c.stage) << c.name;
}

using S = PreludeStage;

// A row that aims at a later stage has to get past the earlier ones. The longitudes of 180°01′
// therefore come with zone 12 or −12, as zone 3 would be far from that meridian and the zone check
// belongs to the first stage.
TEST(Prelude, EachCheckRefusesWithItsMessage) {
  // Zone 12 with an hour of summer time makes 13 and is refused. 37°37′ E is 37.6 / 15 = 2.5
  // hours, so zone 6 lies 3.5 hours ahead of the place. 30 February is refused in the first stage
  // even in the leap year 2024, while 29 February 2023 passes that stage and stops at LeapYear.
  // Months typed with a leading zero are held to the same limits.
  const RefusalCase cases[] = {
      {"no day", [](FieldTexts& f) { f.day = ""; }, "Вы ввели неполные данные!", S::PresenceAndDate},
      {"no month", [](FieldTexts& f) { f.month = ""; }, "Вы ввели неполные данные!", S::PresenceAndDate},
      {"no year", [](FieldTexts& f) { f.year = ""; }, "Вы ввели неполные данные!", S::PresenceAndDate},
      {"no latitude", [](FieldTexts& f) { f.latitudeDegrees = ""; }, "Вы не ввели широту!", S::PresenceAndDate},
      {"no longitude", [](FieldTexts& f) { f.longitudeDegrees = ""; }, "Вы не ввели долготу!", S::PresenceAndDate},
      {"no zone", [](FieldTexts& f) { f.zone = ""; }, "Вы не ввели номер часового пояса!", S::PresenceAndDate},
      {"no latitude name", [](FieldTexts& f) { f.latitudeSide = ""; }, "Вы не ввели наименование широты!", S::PresenceAndDate},
      {"no longitude name", [](FieldTexts& f) { f.longitudeSide = ""; }, "Вы не ввели наименование долготы!", S::PresenceAndDate},
      {"offset 13", [](FieldTexts& f) { f.zone = "12"; f.summerTime = "1"; }, "Вы ошиблись в поправках времени!", S::PresenceAndDate},
      {"zone without a 16-bit value", [](FieldTexts& f) { f.zone = "40000"; }, "Вы ошиблись в поправках времени!", S::PresenceAndDate},
      {"zone 6 at 37°37′ E", [](FieldTexts& f) { f.zone = "6"; }, "Проверьте, правильно ли вы ввели часовой пояс!", S::PresenceAndDate},
      {"zone 0 at 37°37′ E", [](FieldTexts& f) { f.zone = "0"; }, "Вы ошиблись в поправках времени!", S::PresenceAndDate},
      {"30 February", [](FieldTexts& f) { f.month = "2"; f.day = "30"; }, "В феврале не более 29 дней!", S::PresenceAndDate},
      {"30 February as 02", [](FieldTexts& f) { f.month = "02"; f.day = "30"; }, "В феврале не более 29 дней!", S::PresenceAndDate},
      {"31 April", [](FieldTexts& f) { f.month = "4"; f.day = "31"; }, "В апреле 30 дней!", S::PresenceAndDate},
      {"31 June", [](FieldTexts& f) { f.month = "6"; f.day = "31"; }, "В июне 30 дней!", S::PresenceAndDate},
      {"31 September", [](FieldTexts& f) { f.month = "9"; f.day = "31"; }, "В сентябре 30 дней!", S::PresenceAndDate},
      {"31 November", [](FieldTexts& f) { f.month = "11"; f.day = "31"; }, "В ноябре 30 дней!", S::PresenceAndDate},
      {"latitude 90°01′ N", [](FieldTexts& f) { f.latitudeDegrees = "90"; f.latitudeMinutes = "01"; }, "Введите правильно широту!", S::Coordinates},
      {"latitude 90°01′ S", [](FieldTexts& f) { f.latitudeDegrees = "90"; f.latitudeMinutes = "01"; f.latitudeSide = "S"; }, "Введите правильно широту!", S::Coordinates},
      {"longitude 180°01′ E", [](FieldTexts& f) { f.longitudeDegrees = "180"; f.longitudeMinutes = "01"; f.zone = "12"; }, "Введите правильно долготу!", S::Coordinates},
      {"longitude 180°01′ W", [](FieldTexts& f) { f.longitudeDegrees = "180"; f.longitudeMinutes = "01"; f.longitudeSide = "W"; f.zone = "-12"; }, "Введите правильно долготу!", S::Coordinates},
      {"29 February 2023", [](FieldTexts& f) { f.month = "2"; f.day = "29"; f.year = "2023"; }, "Год не високосный, 28 дней в феврале!", S::LeapYear},
      {"29 February 2023 as 02", [](FieldTexts& f) { f.month = "02"; f.day = "29"; f.year = "2023"; }, "Год не високосный, 28 дней в феврале!", S::LeapYear},
  };
  for (const RefusalCase& c : cases) expectOutcome(c);
}

// The accepted side of the limits. A change that tightens a check, for instance on 99 January or
// month 13, shows up here.
TEST(Prelude, BoundaryValuesThatPass) {
  // Zone −13 with summer time comes to −12 and passes. At 37°37′ E, or 2.5 hours, zones 1 and 5
  // lie 1.5 and 2.5 hours away and pass too. Exactly 90°00′ and 180°00′ are allowed; a minute more
  // is refused in the table above.
  const RefusalCase cases[] = {
      {"zone -13 with summer time", [](FieldTexts& f) { f.zone = "-13"; f.summerTime = "1"; f.longitudeDegrees = "170"; f.longitudeSide = "W"; }, nullptr, S::Accepted},
      {"zone 1 at 37°37′ E", [](FieldTexts& f) { f.zone = "1"; }, nullptr, S::Accepted},
      {"zone 5 at 37°37′ E", [](FieldTexts& f) { f.zone = "5"; }, nullptr, S::Accepted},
      {"zone 1 at 45° E", [](FieldTexts& f) { f.longitudeDegrees = "45"; f.longitudeMinutes = ""; f.zone = "1"; }, nullptr, S::Accepted},
      {"29 February 2024", [](FieldTexts& f) { f.month = "2"; f.day = "29"; }, nullptr, S::Accepted},
      {"31 May", [](FieldTexts& f) { f.month = "5"; f.day = "31"; }, nullptr, S::Accepted},
      {"month 13", [](FieldTexts& f) { f.month = "13"; f.day = "5"; }, nullptr, S::Accepted},
      {"99 January", [](FieldTexts& f) { f.day = "99"; }, nullptr, S::Accepted},
      {"latitude 90°00′", [](FieldTexts& f) { f.latitudeDegrees = "90"; f.latitudeMinutes = "00"; }, nullptr, S::Accepted},
      {"longitude 180°00′ E", [](FieldTexts& f) { f.longitudeDegrees = "180"; f.longitudeMinutes = "00"; f.zone = "12"; }, nullptr, S::Accepted},
      {"correction -7", [](FieldTexts& f) { f.twilight = "-7"; }, nullptr, S::Accepted},
  };
  for (const RefusalCase& c : cases) expectOutcome(c);
  // The counterpart of the row for zone 1 at 45° E. That meridian is 45 / 15 = 3 hours, so zone 1
  // is two hours behind and passes, while zone 6 is three hours ahead and is refused.
  FieldTexts f = moscow();
  f.longitudeDegrees = "45";
  f.longitudeMinutes = "";
  f.zone = "6";
  EXPECT_EQ(runPrelude(f).message, "Проверьте, правильно ли вы ввели часовой пояс!");
}

// With several faults present the user sees one message, so the order of the checks is part of the
// behaviour. The filled texts come back in the outcome's fields even when the input is refused.
TEST(Prelude, TheFirstFailingCheckWins) {
  const PreludeOutcome empty = runPrelude(FieldTexts{});
  EXPECT_EQ(empty.message, "Вы ввели неполные данные!");
  EXPECT_EQ(empty.fields.longitudeMinutes, "00");  // filled before any check
  EXPECT_EQ(empty.fields.latitudeMinutes, "");    // filled only after the first stage
  EXPECT_TRUE(empty.longitudeMinutesFilled);
  EXPECT_FALSE(empty.latitudeMinutesFilled);

  // Both coordinates are missing, and the latitude is the one reported.
  FieldTexts f = moscow();
  f.latitudeDegrees = "";
  f.longitudeDegrees = "";
  EXPECT_EQ(runPrelude(f).message, "Вы не ввели широту!");

  // The date and presence checks pass here, so the blank latitude minutes are already filled with
  // 00 by the time 91° is refused.
  f = moscow();
  f.latitudeMinutes = "";
  f.latitudeDegrees = "91";
  const PreludeOutcome late = runPrelude(f);
  EXPECT_EQ(late.message, "Введите правильно широту!");
  EXPECT_EQ(late.fields.latitudeMinutes, "00");
}

// Texts that hold no number (pasted into a field) and twilight corrections
// that bound no twilight are refused instead of computing with a stale or
// undefined value.
TEST(Prelude, DateTextsWithoutANumberAndUnknownCorrections) {
  // The rows also fix the order across stages: the day text is judged first, then the latitude,
  // then the twilight correction, and the month and year texts last. A wrong correction together
  // with the year text x therefore reports the correction. Leading digits do not save a text: 3a,
  // 1- and 20a4 are refused whole.
  const RefusalCase cases[] = {
      {"day text 3a in February", [](FieldTexts& f) { f.month = "2"; f.day = "3a"; }, "Вы ошиблись в дате!", S::PresenceAndDate},
      {"day text 3a in March", [](FieldTexts& f) { f.month = "3"; f.day = "3a"; }, "Вы ошиблись в дате!", S::PresenceAndDate},
      {"month text x", [](FieldTexts& f) { f.month = "x"; }, "Вы ошиблись в дате!", S::DateValues},
      {"month text 1-", [](FieldTexts& f) { f.month = "1-"; }, "Вы ошиблись в дате!", S::DateValues},
      {"year text 20a4", [](FieldTexts& f) { f.year = "20a4"; }, "Вы ошиблись в дате!", S::DateValues},
      {"day text 1.5.", [](FieldTexts& f) { f.day = "1.5."; }, "Вы ошиблись в дате!", S::PresenceAndDate},
      {"correction empty", [](FieldTexts& f) { f.twilight = ""; }, "Вы ошиблись в поправке для сумерек!", S::Coordinates},
      {"correction 6", [](FieldTexts& f) { f.twilight = "6"; }, "Вы ошиблись в поправке для сумерек!", S::Coordinates},
      {"correction 66", [](FieldTexts& f) { f.twilight = "66"; }, "Вы ошиблись в поправке для сумерек!", S::Coordinates},
      {"correction -", [](FieldTexts& f) { f.twilight = "-"; }, "Вы ошиблись в поправке для сумерек!", S::Coordinates},
      {"correction before the date", [](FieldTexts& f) { f.twilight = "6"; f.year = "x"; }, "Вы ошиблись в поправке для сумерек!", S::Coordinates},
      {"latitude before the correction", [](FieldTexts& f) { f.twilight = "6"; f.latitudeDegrees = "95"; }, "Введите правильно широту!", S::Coordinates},
  };
  for (const RefusalCase& c : cases) expectOutcome(c);
}

TEST(Prelude, CoordinatesWithoutANumberAreRefused) {
  // Overlong texts (only the command line can hold them) whose values add up
  // to infinity less infinity.
  FieldTexts f = moscow();
  // Four hundred nines exceed the range of a double, about 1.8e308, and the minutes do the same
  // with a minus sign. The sum is then not a number, for which a comparison such as "greater than
  // 90" is false, so a plain limit check would let it through.
  f.latitudeDegrees = std::string(400, '9');
  f.latitudeMinutes = "-" + std::string(400, '9');
  EXPECT_EQ(runPrelude(f).message, "Введите правильно широту!");
}

// The offset is the zone plus the hour of summer time, 2 + 1 = 3, which suits 37°37′ E as well as
// the plain zone 3 does.
TEST(Prelude, AcceptedInputIsReadInFull) {
  FieldTexts f = moscow();
  f.summerTime = "1";
  f.zone = "2";
  const PreludeOutcome out = runPrelude(f);
  // Stops the test on a refusal, so that the numbers below are compared for accepted input alone.
  ASSERT_TRUE(out.accepted());
  EXPECT_EQ(out.input.day, 1);
  EXPECT_EQ(out.input.month, 1);
  EXPECT_EQ(out.input.year, 2024.0);
  EXPECT_EQ(out.input.localTimeOffset, 3.0);
  EXPECT_EQ(out.calendar.dayOfYear, 1);
  EXPECT_EQ(out.calendar.leapTerm, 1);
}

TEST(Prelude, ComputeCommandPictures) {
  // Leftovers of an earlier day, there to show which of them each kind of refusal removes.
  ResultWindow shown;
  shown.penguins = true;
  shown.nightBanner = true;
  shown.civilBegin = "Сумеречная ночь!";

  ResultWindow early = shown;
  FieldTexts f = moscow();
  f.zone = "";
  applyPreludeToWindow(Command::Compute, runPrelude(f), early);
  // Comparing whole windows proves that a refusal in the first stage changes nothing but the
  // sunrise label, which carries the message.
  ResultWindow expected = shown;
  expected.sunrise = "Вы не ввели номер часового пояса!";
  EXPECT_EQ(early, expected);  // an earlier day's results stay visible

  // A refusal in the Coordinates stage goes further: the banners and the penguins disappear and
  // the year-report button is shown, yet the earlier civil twilight text stays.
  ResultWindow late = shown;
  f = moscow();
  f.latitudeDegrees = "91";
  applyPreludeToWindow(Command::Compute, runPrelude(f), late);
  EXPECT_FALSE(late.dayBanner);
  EXPECT_FALSE(late.nightBanner);
  EXPECT_FALSE(late.penguins);
  EXPECT_TRUE(late.yearReportButton);
  EXPECT_EQ(late.civilBegin, "Сумеречная ночь!");
}

TEST(Prelude, YearReportPictures) {
  // Unlike Compute, the year report clears the old day length even when the refusal comes in the
  // first stage.
  ResultWindow early;
  early.dayLength = "Долгота дня 7 час 08 мин";
  FieldTexts f = moscow();
  f.zone = "";
  applyPreludeToWindow(Command::YearReport, runPrelude(f), early);
  EXPECT_EQ(early.dayLength, "");
  EXPECT_TRUE(early.nightBanner);
  EXPECT_TRUE(early.dayBanner);

  ResultWindow late;
  f = moscow();
  f.latitudeDegrees = "91";
  applyPreludeToWindow(Command::YearReport, runPrelude(f), late);
  // Walks the table of pictures through its member pointers, so a picture added to kResultPictures
  // is checked here without a change to the test.
  for (const ResultPictureRow& p : kResultPictures) EXPECT_FALSE(late.*p.visible) << p.control;

  // The sunrise label doubles as the place for refusal messages, so an accepted command has to
  // empty it or the old refusal would stay on view.
  ResultWindow accepted;
  accepted.sunrise = "Вы ввели неполные данные!";
  applyPreludeToWindow(Command::YearReport, runPrelude(moscow()), accepted);
  EXPECT_EQ(accepted.sunrise, "");
  EXPECT_TRUE(accepted.dayBanner);
  EXPECT_TRUE(accepted.yearReportButton);
  EXPECT_FALSE(accepted.nightBanner);
}

}  // namespace
}  // namespace sunrise
