// The Qt window follows an NMEA server of the test's own over TCP: Shift+F5
// checks the menu item, the fixes fill the fields through the window's
// event queue, and typing into a field stops it.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "../window/fake_settings_store.h"
#include "fake_services.h"
#include "shell/field_edit.h"
#include "shell/form1.h"
#include "shell/utf8_text.h"

namespace sunrise::shell {
namespace {

std::string sentence(const std::string& body) {
  unsigned checksum = 0;
  for (const char c : body) checksum ^= static_cast<unsigned char>(c);
  char tail[8];
  std::snprintf(tail, sizeof tail, "*%02X\r\n", checksum);
  return "$" + body + tail;
}

// Serves one client with RMC fixes at 68°58.62′ N 33°05.78′ E on
// 24 December 2026 from 20:50 UTC, ten a second, the receiver's clock a
// minute and a second further at each, until it goes.
class NmeaServer {
 public:
  NmeaServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 1);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  NmeaServer(const NmeaServer&) = delete;
  NmeaServer& operator=(const NmeaServer&) = delete;
  ~NmeaServer() {
    stopped_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
  }
  int port() const { return port_; }

 private:
  void serve() {
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) return;
    for (int seconds = 20 * 3600 + 50 * 60; !stopped_; seconds += 61) {
      char body[96];
      std::snprintf(body, sizeof body, "GPRMC,%02d%02d%02d.00,A,6858.620,N,03305.780,E,0.0,0.0,241226,,,A",
                    seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
      const std::string line = sentence(body);
      if (::send(client, line.data(), line.size(), MSG_NOSIGNAL) < 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::close(client);
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopped_{false};
  std::thread thread_;
};

TEST(FollowWindow, ShiftF5FollowsTheSourceAndTypingStopsIt) {
  NmeaServer server;
  FakeServices services;
  services.settings.values["gpsSource"] = "tcp:127.0.0.1:" + std::to_string(server.port());
  Form1 window(services, services, services.settings);
  ASSERT_TRUE(window.load());
  window.show();
  QLineEdit* zone = window.controls().field(Field::zone);
  QTest::keyClicks(zone, QStringLiteral("3"));
  QAction* item = window.menuAction(MenuCommand::gpsFollow);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isCheckable());
  EXPECT_EQ(item->text(), QStringLiteral("Следить за GPS\tShift+F5"));
  auto* timer3 = window.findChild<QTimer*>(QStringLiteral("Timer3"));
  ASSERT_NE(timer3, nullptr);

  QTest::keyClick(zone, Qt::Key_F5, Qt::ShiftModifier);
  EXPECT_TRUE(item->isChecked());
  EXPECT_TRUE(timer3->isActive());
  QLineEdit* latitude = window.controls().field(Field::latitudeDegrees);
  QTRY_COMPARE_WITH_TIMEOUT(latitude->text(), QStringLiteral("68"), 20000);
  EXPECT_EQ(window.controls().field(Field::day)->text(), QStringLiteral("24"));
  EXPECT_TRUE(window.controls().status->text().startsWith(QStringLiteral("Слежение за GPS, последние данные в")))
      << std8(window.controls().status->text());
  EXPECT_FALSE(window.engine().state().results.sunrise.empty()) << "computed";
  // The receiver's clock runs a minute a tenth of a second: each fix is
  // taken, and the date turns at 21:00 UTC, midnight in zone 3.
  QTRY_COMPARE_WITH_TIMEOUT(window.controls().field(Field::day)->text(), QStringLiteral("25"), 30000);

  QLineEdit* minutes = window.controls().field(Field::latitudeMinutes);
  minutes->selectAll();
  QTest::keyClicks(minutes, QStringLiteral("1"));
  EXPECT_FALSE(item->isChecked());
  EXPECT_FALSE(timer3->isActive());
  EXPECT_EQ(std8(window.controls().status->text()),
            "Слежение за GPS остановлено: вручную изменено поле широты «минуты».");
  const QString day = window.controls().field(Field::day)->text();
  QTest::qWait(500);
  EXPECT_EQ(window.controls().field(Field::day)->text(), day) << "no fix is taken after it stopped";
}

}  // namespace
}  // namespace sunrise::shell
