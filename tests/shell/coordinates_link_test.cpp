#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUrl>

#include "shell/system_services.h"
#include "shell/utf8_text.h"
#include "window/file_url.h"

namespace sunrise::shell {
namespace {

// The opener of addresses as the link starts it, stood in for by small
// shell scripts: each writes the address it was given into "address" and
// then ends as the case says.
class CoordinatesLink : public ::testing::Test {
 protected:
  QString opener(const char* name, const char* ending) {
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile script(path);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/address\"\n");
    script.write(ending);
    script.write("\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  }
  QString addressGiven() const {
    QFile file(dir.filePath(QStringLiteral("address")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
  }
  QtSystemServices services(const QString& program) {
    return QtSystemServices(dir.filePath(QStringLiteral("voskhod.lock")), {program});
  }
  // Whether the opening started comes to opened, looked at as the window's
  // timer looks at it, with the event loop running between the looks.
  static bool opens(QtSystemServices& link, Opening started) {
    for (int i = 0; started == Opening::pending && i < 2000; ++i) {
      QTest::qWait(5);
      started = link.openingNow();
    }
    return started == Opening::opened;
  }
  bool opensWith(const QString& program, std::string_view page) {
    QtSystemServices link = services(program);
    return opens(link, link.openAddress(page));
  }

  QTemporaryDir dir;
  const QString address = QStringLiteral("file:///usr/share/voskhod/coordinates.html");
};

// xdg-open ends with a failure when it finds no browser or the browser
// refuses to start at once (Chromium run as root); the window must hear it.
TEST_F(CoordinatesLink, TheOpenerSaysWhetherThePageOpened) {
  const struct {
    const char* name;
    const char* ending;
    bool opened;
  } cases[] = {
      {"opens", "exit 0", true},
      {"finds-no-browser", "exit 3", false},
      {"browser-refuses", "exit 4", false},
      {"killed", "kill -9 $$", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(dir.filePath(QStringLiteral("address")));
    QtSystemServices link = services(opener(c.name, c.ending));
    EXPECT_EQ(opens(link, link.openAddress(std8(address))), c.opened);
    EXPECT_EQ(addressGiven(), address) << "the opener gets the page's address as its argument";
  }
}

TEST_F(CoordinatesLink, AnOpenerThatCannotBeStartedIsAFailure) {
  EXPECT_FALSE(opensWith(dir.filePath(QStringLiteral("no-such-opener")), std8(address)));
  QFile notExecutable(dir.filePath(QStringLiteral("not-executable")));
  ASSERT_TRUE(notExecutable.open(QIODevice::WriteOnly));
  notExecutable.close();
  EXPECT_FALSE(opensWith(notExecutable.fileName(), std8(address)));
}

// xdg-open that has started a browser may wait for it to close: the link
// does not wait for it. The opener here succeeds only when the test has
// seen the call return, and fails after a minute otherwise, so a link that
// waited for it to end would report a failure.
TEST_F(CoordinatesLink, AnOpenerThatRunsOnIsASuccessAndIsNotWaitedFor) {
  const QByteArray released = QFile::encodeName(dir.filePath(QStringLiteral("released")));
  const QByteArray ended = QFile::encodeName(dir.filePath(QStringLiteral("ended")));
  const QByteArray wait = "i=0; while [ ! -e '" + released + "' ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done\n"
                          "touch '" + ended + "'; [ -e '" + released + "' ]";
  QtSystemServices link = services(opener("runs-on", wait.constData()));
  EXPECT_TRUE(opens(link, link.openAddress(std8(address))));
  QFile release(QFile::decodeName(released));
  ASSERT_TRUE(release.open(QIODevice::WriteOnly));
  release.close();
  EXPECT_EQ(addressGiven(), address);
  // The folder stays until the opener has seen its release and ended.
  for (int i = 0; i < 600 && !QFile::exists(QFile::decodeName(ended)); ++i) QThread::msleep(100);
  EXPECT_TRUE(QFile::exists(QFile::decodeName(ended)));
}

// The year chart reaches the desktop's opener as the file's own file://
// address, which it opens in the program for .svg files; an opener that
// fails is the window's failure.
TEST_F(CoordinatesLink, TheChartReachesTheOpenerAsItsFile) {
  const QString chart = dir.filePath(QStringLiteral("Sunrise/Восход и заход Солнца с 1.1.2024 на широте 55,75.svg"));
  QtSystemServices opens = services(opener("opens", "exit 0"));
  EXPECT_TRUE(CoordinatesLink::opens(opens, opens.openFile(std8(chart))));
  EXPECT_EQ(QUrl(addressGiven()).toLocalFile(), chart) << addressGiven().toStdString();
  QtSystemServices fails = services(opener("finds-no-program", "exit 3"));
  EXPECT_FALSE(CoordinatesLink::opens(fails, fails.openFile(std8(chart))));
}

// The file:// address the link makes of the page's path reaches the opener
// as that very file, in a folder whose name needs encoding; and a web
// address a build may set reaches it unchanged.
TEST_F(CoordinatesLink, TheOpenerGetsThePageAddressAsItIs) {
  const QString page = dir.filePath(QStringLiteral("Восход #1 100%/coordinates.html"));
  QtSystemServices link = services(opener("opens", "exit 0"));
  const QString file = QString::fromStdString(fileUrl(page.toStdString()));
  EXPECT_TRUE(opens(link, link.openAddress(std8(file))));
  EXPECT_EQ(addressGiven(), file);
  EXPECT_EQ(QUrl(addressGiven()).toLocalFile(), page);

  const QString web = QStringLiteral("https://example.org/nav/koord2.php");
  EXPECT_TRUE(opens(link, link.openAddress(std8(web))));
  EXPECT_EQ(addressGiven(), web);
}

}  // namespace
}  // namespace sunrise::shell
