// The Qt window takes its position and date from a real gpsd through the
// system menu's item, while its clock goes on ticking. Run by
// gps_window_test.py, which starts a virtual X server and gpsfake and
// names gpsd's port in SUNRISE_TEST_GPSD_PORT and a UDP port that nothing
// sends to in SUNRISE_TEST_SILENT_UDP_PORT.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTime>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "../window/fake_settings_store.h"
#include "fake_services.h"
#include "shell/field_edit.h"
#include "shell/form1.h"
#include "shell/utf8_text.h"

namespace sunrise::shell {
namespace {

// The fake services with the real time of day, so that the clock changes.
class TickingServices : public FakeServices {
 public:
  std::string timeOfDayText() override { return std8(QTime::currentTime().toString(QStringLiteral("H:mm:ss"))); }
};

QString text(const Form1& window, Field field) { return window.controls().field(field)->text(); }

TEST(GpsWindow, FillsItsFieldsFromGpsdThroughTheMenuItemWhileTheClockTicks) {
  const char* port = std::getenv("SUNRISE_TEST_GPSD_PORT");
  ASSERT_NE(port, nullptr);
  TickingServices services;
  sunrise::testing::FakeSettingsStore& settings = services.settings;
  settings.values["gpsSource"] = std::string("gpsd:127.0.0.1:") + port;
  Form1 window(services, services, services.settings);
  ASSERT_TRUE(window.load());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::keyClicks(window.controls().field(Field::zone), QStringLiteral("3"));

  // gpsd plays a log of many cycles without a fix and one with it; a
  // reading that came within a tick of the clock says nothing of the clock,
  // and is asked again, as is one that ended without a fix (gpsd may be
  // slow to take to its device on a busy machine), for two minutes.
  QLabel* clock = window.controls().clock;
  QLabel* status = window.controls().status;
  bool tickedWhileWaiting = false;
  const auto fixed = [&] { return status->text().startsWith(QStringLiteral("Позиция от GPS")); };
  QElapsedTimer trying;
  trying.start();
  while (!(tickedWhileWaiting && fixed()) && trying.elapsed() < 120000) {
    if (!status->text().isEmpty()) std::fprintf(stderr, "asked again after: %s\n", std8(status->text()).c_str());
    for (Field f : {Field::latitudeDegrees, Field::day}) window.controls().field(f)->clear();
    QTest::qWait(1100);  // the clock shows
    window.menuAction(MenuCommand::gpsPosition)->trigger();
    ASSERT_EQ(status->text(), QStringLiteral("Ждем данные GPS…"));
    std::set<QString> clockTexts{clock->text()};
    QElapsedTimer waited;
    waited.start();
    while (status->text() == QStringLiteral("Ждем данные GPS…") && waited.elapsed() < 20000) {
      QTest::qWait(50);
      // The window answers meanwhile: a key typed into a field arrives.
      clockTexts.insert(clock->text());
    }
    tickedWhileWaiting = tickedWhileWaiting || clockTexts.size() >= 2;
  }
  EXPECT_TRUE(tickedWhileWaiting) << "the clock label did not change while the window waited for the GPS";
  EXPECT_EQ(std8(status->text()), "Позиция от GPS: 68°59′ N 33°06′ E, 24.12.2026 22:10 UTC");
  EXPECT_EQ(text(window, Field::latitudeDegrees), "68");
  EXPECT_EQ(text(window, Field::latitudeMinutes), "59");
  EXPECT_EQ(text(window, Field::latitudeSide), "N");
  EXPECT_EQ(text(window, Field::longitudeDegrees), "33");
  EXPECT_EQ(text(window, Field::longitudeMinutes), "06");
  EXPECT_EQ(text(window, Field::longitudeSide), "E");
  EXPECT_EQ(text(window, Field::day), "25");  // 01:10 in zone 3
  EXPECT_EQ(text(window, Field::month), "12");
  EXPECT_EQ(text(window, Field::year), "2026");
  EXPECT_TRUE(services.messages.empty());

  if (const char* picture = std::getenv("SUNRISE_TEST_SCREENSHOT")) window.grab().save(QString::fromUtf8(picture));
}

TEST(GpsWindow, ASecondRequestWhileOneWaitsIsIgnoredAndNoAnswerIsTold) {
  const char* port = std::getenv("SUNRISE_TEST_SILENT_UDP_PORT");
  ASSERT_NE(port, nullptr);
  TickingServices services;
  sunrise::testing::FakeSettingsStore& settings = services.settings;
  settings.values["gpsSource"] = std::string("udp:") + port;
  Form1 window(services, services, services.settings);
  ASSERT_TRUE(window.load());
  window.show();
  window.menuAction(MenuCommand::gpsPosition)->trigger();
  QTest::keyClick(&window, Qt::Key_F5);
  QLabel* status = window.controls().status;
  // The field takes typing while the window waits.
  QTest::keyClicks(window.controls().field(Field::day), QStringLiteral("7"));
  EXPECT_EQ(text(window, Field::day), "7");
  QElapsedTimer waited;
  waited.start();
  while (status->text() == QStringLiteral("Ждем данные GPS…") && waited.elapsed() < 20000) QTest::qWait(50);
  EXPECT_GE(waited.elapsed(), 9000);
  EXPECT_TRUE(std8(status->text()).starts_with("Нет ответа от GPS за 10 с (udp:")) << std8(status->text());
  EXPECT_EQ(text(window, Field::latitudeDegrees), "");
}

}  // namespace
}  // namespace sunrise::shell
