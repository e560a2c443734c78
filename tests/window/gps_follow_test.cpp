/*
 * Tests the mode in which the main window keeps reading a GPS source and refreshes its fields and
 * results from the fixes. Shift+F5 or the menu item starts it; the test then plays both partners,
 * handing fixes and failures to onGpsFollowReading and passing seconds through onFollowTick. A fix
 * restarts the count of silent seconds, but fills the fields only when a minute has passed, the
 * zone's date is new or the receiver's clock has gone back. Choosing the item again or typing into
 * a field ends the mode, and a running year report keeps fixes out of the fields.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "fake_gps_services.h"
#include "fake_settings_store.h"
#include "fake_window_services.h"
#include "temporary_folder.h"
#include "window/main_window.h"

namespace sunrise {
namespace {

namespace fs = std::filesystem;
using testing::FakeGpsServices;
using testing::FakeWindowServices;

// A fix at 60°<latMinutes>′ N 30°00′ E on <day> December 2026 at the UTC
// time given.
GpsReading fixAt(int day, int hour, int minute, int second, int latMinutes = 0) {
  // The division is by 60.0 because 10 / 60 in integers would be 0; as written, 10 gives 60.1667°,
  // shown as 60°10′.
  return GpsReading{GpsFix{60.0 + latMinutes / 60.0, 30.0, UtcDateTime{2026, 12, day, hour, minute, second}}, {}};
}

class GpsFollowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.load());
    settings.values["gpsSource"] = "tcp:127.0.0.1:10110";
    // Typed before following: they stay, and the date is zone 3's.
    window.onFieldChange(Field::zone, "3");
    window.onFieldChange(Field::summerTime, "0");
  }
  const MainWindowState& state() const { return window.state(); }
  // Each call stands for one second of the window's own follow timer, so spans are tested with no
  // real waiting. The receiver's time moves separately, inside the fixes.
  void ticks(int count) {
    for (int i = 0; i < count; ++i) window.onFollowTick();
  }

  FakeWindowServices services;
  FakeGpsServices& gps = services.gps;
  testing::FakeSettingsStore& settings = services.settings;
  testing::DrivenWindow window{services};
};

TEST_F(GpsFollowTest, ShiftF5FollowsTheRememberedSourceUntilChosenAgain) {
  // The row holds a pointer to the MainWindowState member that marks this item as checked, hence
  // state().*row.checked below.
  const MenuCommandRow& row = menuCommandRow(MenuCommand::gpsFollow);
  EXPECT_EQ(menuItemText(row), "Следить за GPS\tShift+F5");
  EXPECT_TRUE(windowTakesKey(kKeyF5, kShiftHeld));
  EXPECT_TRUE(windowTakesKey(kKeyF3, kShiftHeld)) << "a key with Shift that no item has is the key's own";

  window.onKeyDown(kKeyF5, kShiftHeld);
  ASSERT_EQ(gps.following.size(), 1u);
  EXPECT_EQ(gpsSourceText(gps.following[0]), "tcp:127.0.0.1:10110");
  EXPECT_TRUE(gps.started.empty()) << "not F5's single reading";
  EXPECT_TRUE(state().*row.checked);
  EXPECT_TRUE(services.followTimer);
  EXPECT_EQ(state().statusText, "Слежение за GPS: ждем данные от tcp:127.0.0.1:10110…");

  window.onMenuCommand(MenuCommand::gpsFollow);
  EXPECT_FALSE(state().*row.checked);
  EXPECT_FALSE(services.followTimer);
  EXPECT_EQ(gps.followStops, 1);
  EXPECT_EQ(state().statusText, "Слежение за GPS выключено.");
  // A fix still queued when it stopped is not taken.
  window.onGpsFollowReading(fixAt(24, 12, 0, 0));
  EXPECT_EQ(state().fields.latitudeDegrees, "");
}

TEST_F(GpsFollowTest, AFixAMinuteIsTakenAndAtOnceOneOfANewZoneDate) {
  window.onKeyDown(kKeyF5, kShiftHeld);
  struct Step {
    GpsReading reading;
    const char* latitudeMinutes;  // what the field holds after it
    const char* day;
    const char* why;
  };
  // The minute runs from the last fix taken, not the last received. 21:00:05 UTC is 00:00:05 on
  // the 25th in zone 3, so that fix is taken after only 35 s and starts a new minute; 21:01:04 is
  // 59 s later and is left out, 21:01:05 is 60 s later and is taken.
  const Step steps[] = {
      {fixAt(24, 20, 59, 30, 10), "10", "24", "the first fix"},
      {fixAt(24, 21, 0, 5, 11), "11", "25", "35 s later, but 00:00 of the 25th in zone 3"},
      {fixAt(24, 21, 0, 50, 12), "11", "25", "45 s after the last taken"},
      {fixAt(24, 21, 1, 4, 13), "11", "25", "59 s after"},
      {fixAt(24, 21, 1, 5, 14), "14", "25", "a minute after"},
      {fixAt(24, 21, 1, 5, 15), "14", "25", "the same moment again"},
  };
  for (const Step& step : steps) {
    window.onGpsFollowReading(step.reading);
    EXPECT_EQ(state().fields.latitudeMinutes, step.latitudeMinutes) << step.why;
    EXPECT_EQ(state().fields.day, step.day) << step.why;
    EXPECT_TRUE(window.gpsFollowing()) << step.why;
  }
  EXPECT_EQ(state().fields.zone, "3") << "the zone typed stays";
  EXPECT_FALSE(state().results.sunrise.empty()) << "each fix taken is computed";
  EXPECT_TRUE(services.messages.empty()) << "no live check warns";
  // The status: the last fix's time, and what the last one taken filled.
  EXPECT_EQ(state().statusText,
            "Слежение за GPS, последние данные в 21:01:05 UTC. Позиция от GPS: 60°14′ N 30°00′ E, 24.12.2026 21:01 UTC");
}

// A receiver that gives no date (GGA alone) is taken a minute apart by the
// window's own seconds; one whose clock steps back (a log played again) is
// taken at once.
TEST_F(GpsFollowTest, FixesWithoutADateGoByTheWindowsOwnMinute) {
  window.onKeyDown(kKeyF5, kShiftHeld);
  const auto undated = [](int latMinutes) { return GpsReading{GpsFix{60.0 + latMinutes / 60.0, 30.0, {}}, {}}; };
  window.onGpsFollowReading(undated(10));
  EXPECT_EQ(state().fields.latitudeMinutes, "10");
  ticks(59);
  window.onGpsFollowReading(undated(11));
  EXPECT_EQ(state().fields.latitudeMinutes, "10") << "59 s";
  ticks(1);
  // The fix left out at 59 s did not restart the count: 59 + 1 ticks since the first fix make the
  // 60.
  window.onGpsFollowReading(undated(12));
  EXPECT_EQ(state().fields.latitudeMinutes, "12") << "60 s";
  EXPECT_EQ(state().statusText.substr(0, std::string("Слежение за GPS, последние данные в 5:19:32.").size()),
            "Слежение за GPS, последние данные в 5:19:32.")
      << "the computer's time for a fix without one";

  window.onGpsFollowReading(fixAt(24, 12, 0, 0, 20));
  EXPECT_EQ(state().fields.latitudeMinutes, "20") << "the first with a date, a new date in the fields";
  // The difference is minus 3600 s, so a plain test for at least 60 s would hold fixes back until
  // the receiver's clock had caught up.
  window.onGpsFollowReading(fixAt(24, 11, 0, 0, 21));
  EXPECT_EQ(state().fields.latitudeMinutes, "21") << "the receiver's clock an hour back";
}

TEST_F(GpsFollowTest, TheComputedResultIsTheFieldsOfTheFix) {
  window.onKeyDown(kKeyF5, kShiftHeld);
  window.onGpsFollowReading(fixAt(24, 9, 0, 0, 10));
  // Kept as a copy, since the compute click and the next fix write the window's results anew.
  const ResultWindow followed = state().results;
  window.onComputeClick();
  EXPECT_EQ(state().results, followed);
  window.onGpsFollowReading(fixAt(24, 9, 1, 0, 50));
  EXPECT_NE(state().results.dayLength, followed.dayLength) << "40′ further north, a shorter day";
}

TEST_F(GpsFollowTest, NoGpsDataAfterThirtySecondsWithoutAFix) {
  window.onKeyDown(kKeyF5, kShiftHeld);
  window.onGpsFollowReading(fixAt(24, 12, 0, 41));
  const std::string fixStatus = state().statusText;
  ticks(29);
  EXPECT_EQ(state().statusText, fixStatus);
  ticks(1);
  EXPECT_EQ(state().statusText, "Слежение за GPS: нет данных GPS дольше 30 с; последние — в 12:00:41 UTC.");
  // The source's failure, with the next attempt, is told beside it.
  const std::string lost =
      "Ошибка чтения из источника GPS tcp:127.0.0.1:10110: сервер закрыл соединение. Новая попытка через 5 с";
  window.onGpsFollowReading(GpsReading{std::nullopt, lost});
  EXPECT_EQ(state().statusText, "Слежение за GPS: нет данных GPS дольше 30 с; последние — в 12:00:41 UTC. " + lost);
  EXPECT_TRUE(window.gpsFollowing()) << "the source is opened again";

  // A fix counts the seconds afresh.
  window.onGpsFollowReading(fixAt(24, 12, 1, 20));
  // 12:01:20 is 39 s after the fix taken at 12:00:41, less than the minute needed to fill the
  // fields, yet it renews the time shown and the silence count: 29 more ticks bring no warning.
  EXPECT_TRUE(state().statusText.starts_with("Слежение за GPS, последние данные в 12:01:20 UTC.")) << state().statusText;
  ticks(29);
  EXPECT_TRUE(state().statusText.starts_with("Слежение за GPS, последние данные")) << state().statusText;
  // A failure within the seconds is told alone.
  window.onGpsFollowReading(GpsReading{std::nullopt, lost});
  EXPECT_EQ(state().statusText, lost);
}

TEST_F(GpsFollowTest, NoDataFromTheStart) {
  window.onKeyDown(kKeyF5, kShiftHeld);
  ticks(30);
  // No fix has come since following began, so the text has no last time to name and ends after the
  // 30 s.
  EXPECT_EQ(state().statusText, "Слежение за GPS: нет данных GPS дольше 30 с.");
}

TEST_F(GpsFollowTest, TypingIntoAFieldStopsFollowing) {
  window.onKeyDown(kKeyF5, kShiftHeld);
  window.onGpsFollowReading(fixAt(24, 12, 0, 0, 10));
  // The face shows the engine's own texts, whose Change events are no typing.
  for (Field field : kAllFields) window.onFieldChange(field, state().fields[field]);
  ASSERT_TRUE(window.gpsFollowing());

  // "1" differs from the "10" the field holds, which marks it as typing; the equal texts sent in
  // the loop above did not.
  window.onFieldChange(Field::latitudeMinutes, "1");
  EXPECT_FALSE(window.gpsFollowing());
  EXPECT_FALSE(services.followTimer);
  EXPECT_EQ(gps.followStops, 1);
  EXPECT_EQ(state().statusText, "Слежение за GPS остановлено: вручную изменено поле широты «минуты».");
  EXPECT_EQ(state().fields.latitudeMinutes, "1") << "what was typed stays";
  window.onGpsFollowReading(fixAt(24, 12, 5, 0, 20));
  EXPECT_EQ(state().fields.latitudeMinutes, "1");
}

TEST_F(GpsFollowTest, ANewSourceChosenWhileFollowingIsFollowed) {
  window.onKeyDown(kKeyF5, kShiftHeld);
  gps.choice = "udp:2000";
  window.onMenuCommand(MenuCommand::gpsSource);
  // Following is stopped once and started again on the new source, without a second Shift+F5.
  ASSERT_EQ(gps.following.size(), 2u);
  EXPECT_EQ(gpsSourceText(gps.following[1]), "udp:2000");
  EXPECT_EQ(gps.followStops, 1);
  EXPECT_TRUE(window.gpsFollowing());
}

TEST_F(GpsFollowTest, AReportUsesTheFieldsAsTheyStoodWhenItBegan) {
  const fs::path folder = testing::temporaryFolderFor("voskhod-follow-report");
  fs::remove_all(folder);
  fs::create_directories(folder);
  // The report creates only the last level, "Sunrise", so the folder above it must already exist.
  services.folder = (folder / "Sunrise").string();
  window.onKeyDown(kKeyF5, kShiftHeld);
  window.onGpsFollowReading(fixAt(28, 12, 0, 0, 10));
  const FieldTexts before = state().fields;
  const std::string reportStatus(text(Text::reportWait));
  int passes = 0;
  bool kept = true;
  // Runs each time the report lets the window handle its events. The first pass sends 12:01:00, a
  // minute after the fix taken at 12:00:00, and each later pass one minute more, so without the
  // report these fixes would be due to be taken.
  services.duringEvents = [&] {
    // A fix a minute later, and the seconds without one, while it runs.
    window.onGpsFollowReading(fixAt(28, 12, 1 + passes, 0, 30));
    // Enough ticks to reach the no-data state, whose text must not replace the report's progress
    // text.
    ticks(kFollowSilenceSeconds);
    ++passes;
    kept = kept && state().fields.latitudeMinutes == "10" && state().statusText == reportStatus;
  };
  window.onYearReportClick();
  // The lambda feeds in fixes and writes to locals by reference, so it is removed before the
  // checks that follow.
  services.duringEvents = nullptr;
  EXPECT_GT(passes, 0);
  EXPECT_TRUE(kept) << "no fix changed the fields or the status during the report";
  EXPECT_EQ(state().fields.latitudeMinutes, before.latitudeMinutes);
  EXPECT_TRUE(state().statusText.starts_with("Расчеты закончены")) << state().statusText;
  EXPECT_TRUE(window.gpsFollowing());
  // The next fix after it is taken.
  window.onGpsFollowReading(fixAt(28, 12, 30, 0, 40));
  EXPECT_EQ(state().fields.latitudeMinutes, "40");
  fs::remove_all(folder);
}

}  // namespace
}  // namespace sunrise
