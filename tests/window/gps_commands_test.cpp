/*
 * Tests how the main window takes a single position from a GPS receiver and how it remembers which
 * source to read. A menu command or F5 makes the window start a request on the fake GPS services,
 * which record it; the test then plays the receiver by handing a reading to onGpsReading, and
 * looks at the fields and the status line. The remembered source lives under the gpsSource key of
 * the fake settings store, which the source box writes and the next request reads. Order matters:
 * a reading counts only between a request and its first answer.
 */
#include <gtest/gtest.h>

#include "fake_gps_services.h"
#include "fake_settings_store.h"
#include "fake_window_services.h"
#include "window/main_window.h"

namespace sunrise {
namespace {

using testing::FakeGpsServices;
using testing::FakeSettingsStore;
using testing::FakeWindowServices;

// Murmansk, 24 December 2026 at 22:10 UTC.
const GpsFix kMurmansk{68.0 + 58.62 / 60.0, 33.0 + 5.78 / 60.0, UtcDateTime{2026, 12, 24, 22, 10, 41}};

class GpsCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.load());
  }
  const MainWindowState& state() const { return window.state(); }

  // Members are built in the order declared, so services must come first: the two references and
  // the window are bound to it.
  FakeWindowServices services;
  FakeGpsServices& gps = services.gps;
  FakeSettingsStore& settings = services.settings;
  testing::DrivenWindow window{services};
};

TEST_F(GpsCommandsTest, F5ReadsTheRememberedSourceAndFillsTheFieldsAsTyped) {
  // Set after SetUp has loaded the window, so the test holds only if the source is read when F5 is
  // pressed, not at load.
  settings.values["gpsSource"] = "udp:2000";
  window.onFieldChange(Field::zone, "3");
  window.onKeyDown(kKeyF5);
  ASSERT_EQ(gps.started.size(), 1u);
  EXPECT_EQ(gpsSourceText(gps.started[0]), "udp:2000");
  EXPECT_EQ(gps.waits[0], std::chrono::seconds(10));
  EXPECT_TRUE(window.gpsWaiting());
  EXPECT_EQ(state().statusText, "Ждем данные GPS…");
  EXPECT_TRUE(state().statusVisible);
  EXPECT_EQ(state().fields.latitudeDegrees, "") << "nothing is filled before the fix";

  window.onGpsReading(GpsReading{kMurmansk, {}});
  EXPECT_FALSE(window.gpsWaiting());
  const FieldTexts& f = state().fields;
  // 58.62 minutes of latitude round to 59, and 5.78 of longitude to 6, written with two digits as
  // 06.
  EXPECT_EQ(f.latitudeDegrees + " " + f.latitudeMinutes + " " + f.latitudeSide, "68 59 N");
  EXPECT_EQ(f.longitudeDegrees + " " + f.longitudeMinutes + " " + f.longitudeSide, "33 06 E");
  EXPECT_EQ(f.day + "." + f.month + "." + f.year, "25.12.2026") << "22:10 UTC is 01:10 in zone 3";
  EXPECT_EQ(state().statusText, "Позиция от GPS: 68°59′ N 33°06′ E, 24.12.2026 22:10 UTC");
  EXPECT_TRUE(services.messages.empty()) << "no live check warns";
  EXPECT_TRUE(state().results.sunrise.empty()) << "nothing is computed until a command";
}

TEST_F(GpsCommandsTest, ASecondRequestWhileOneWaitsIsIgnored) {
  window.onMenuCommand(MenuCommand::gpsPosition);
  window.onMenuCommand(MenuCommand::gpsPosition);
  window.onKeyDown(kKeyF5);
  EXPECT_EQ(gps.started.size(), 1u);
  window.onGpsReading(GpsReading{std::nullopt, "Нет ответа от GPS за 10 с (gpsd:localhost:2947)"});
  EXPECT_EQ(state().statusText, "Нет ответа от GPS за 10 с (gpsd:localhost:2947)");
  EXPECT_EQ(state().fields.latitudeDegrees, "");
  // A reading that nobody asked for is not taken.
  window.onGpsReading(GpsReading{kMurmansk, {}});
  EXPECT_EQ(state().fields.latitudeDegrees, "");
  // The failed reading ended the wait, so this F5 starts a second request.
  window.onKeyDown(kKeyF5);
  EXPECT_EQ(gps.started.size(), 2u);
}

TEST_F(GpsCommandsTest, EmptyZoneGetsTheZoneOfTheLongitudeAndTheStatusSaysSo) {
  window.onMenuCommand(MenuCommand::gpsPosition);
  EXPECT_EQ(gpsSourceText(gps.started[0]), gpsSourceText(defaultGpsSource())) << "nothing remembered yet";
  window.onGpsReading(GpsReading{kMurmansk, {}});
  // 33.1° E at 15° to the hour is about 2.2, which gives zone 2; 22:10 UTC is then 00:10 on the
  // 25th.
  EXPECT_EQ(state().fields.zone, "2");
  EXPECT_EQ(state().fields.day, "25");
  EXPECT_EQ(state().statusText, "Позиция от GPS: 68°59′ N 33°06′ E, 24.12.2026 22:10 UTC; № пояса 2 по долготе");
}

TEST_F(GpsCommandsTest, ADateTheFieldsRefuseIsNotTyped) {
  // 31.12.9999 23:59 UTC is 1.1.10000 in zone 3: the year field holds four
  // digits. A receiver that lost its weeks says 1980.
  struct Case {
    UtcDateTime utc;
    std::string status;
  };
  // In zone 3 the first moment becomes 02:59:59 on 1 January 10000, and the second 03:00 on the
  // same day, 6 January 1980. Either way the date is refused as a whole while the position is
  // still filled in, and the status carries the reason.
  const Case cases[] = {
      {{9999, 12, 31, 23, 59, 59},
       "Позиция от GPS: 68°59′ N 33°06′ E, 31.12.9999 23:59 UTC; дата 01.01.10000 не взята: «10000» не вводится в "
       "поле «год», оно принимает не более 4 цифр"},
      {{1980, 1, 6, 0, 0, 0},
       "Позиция от GPS: 68°59′ N 33°06′ E, 06.01.1980 00:00 UTC; дата 06.01.1980 не взята: она раньше 1999 года — "
       "часы приемника сбились"},
  };
  window.onFieldChange(Field::zone, "3");
  window.onFieldChange(Field::day, "5");
  window.onFieldChange(Field::month, "7");
  window.onFieldChange(Field::year, "2024");
  for (const Case& c : cases) {
    window.onKeyDown(kKeyF5);
    window.onGpsReading(GpsReading{GpsFix{kMurmansk.latitude, kMurmansk.longitude, c.utc}, {}});
    const FieldTexts& f = state().fields;
    EXPECT_EQ(f.day + "." + f.month + "." + f.year, "5.7.2024") << c.status;
    EXPECT_EQ(f.latitudeDegrees + " " + f.latitudeMinutes, "68 59") << "the position is taken";
    EXPECT_EQ(state().statusText, c.status);
  }
}

TEST_F(GpsCommandsTest, TheSourceBoxRemembersAGoodChoiceOnly) {
  gps.choice = "serial:/dev/ttyUSB0:38400";
  window.onMenuCommand(MenuCommand::gpsSource);
  ASSERT_EQ(gps.boxesOpenedOn.size(), 1u);
  EXPECT_EQ(gps.boxesOpenedOn[0], defaultGpsSource());
  EXPECT_EQ(settings.values["gpsSource"], "serial:/dev/ttyUSB0:38400");

  // The box opens on what is remembered; a bad choice is told and not kept.
  gps.choice = "serial:/dev/ttyUSB0:1234";
  window.onMenuCommand(MenuCommand::gpsSource);
  EXPECT_EQ(gps.boxesOpenedOn[1].baud, 38400);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, "Гром и молния!\nНеизвестный источник GPS: serial:/dev/ttyUSB0:1234");
  EXPECT_EQ(settings.values["gpsSource"], "serial:/dev/ttyUSB0:38400");

  // Cancelled: nothing changes.
  gps.choice.reset();
  window.onMenuCommand(MenuCommand::gpsSource);
  // One write so far, from the good choice; neither the refused nor the cancelled one reached the
  // store.
  EXPECT_EQ(settings.writes, 1);

  // A store that cannot keep it says so.
  gps.choice = "udp";
  // The choice itself is valid here, so the box comes from the failed write. It is the second
  // message because the refused choice's box is still in the list.
  settings.writesFail = true;
  window.onMenuCommand(MenuCommand::gpsSource);
  ASSERT_EQ(services.messages.size(), 2u);
  EXPECT_EQ(services.messages[1].text, "Гром и молния!\nНе удалось запомнить источник GPS.");
}

TEST_F(GpsCommandsTest, ARememberedSourceThatCannotBeReadGivesTheDefault) {
  settings.values["gpsSource"] = "bluetooth";
  EXPECT_EQ(window.gpsSource(), defaultGpsSource());
}

}  // namespace
}  // namespace sunrise
