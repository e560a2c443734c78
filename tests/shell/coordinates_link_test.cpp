#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QTemporaryDir>
#include <QUrl>

#include <vector>

#include "shell/system_services.h"
#include "window/file_url.h"

namespace sunrise::shell {
namespace {

// Stands in for the user's browser: the handler of the address's scheme.
class Browser : public QObject {
  Q_OBJECT

 public:
  std::vector<QUrl> opened;

 public slots:
  void open(const QUrl& url) { opened.push_back(url); }
};

// The file:// address the link makes of the page's path reaches the browser
// as that very file, in a folder whose name needs encoding; and a web
// address a build may set reaches it unchanged.
TEST(CoordinatesLink, TheSystemHandsThePageAddressToTheBrowser) {
  QTemporaryDir dir;
  const QString page = dir.filePath(QStringLiteral("Восход #1 100%/coordinates.html"));
  Browser browser;
  SystemServices services(dir.filePath(QStringLiteral("voskhod.lock")));

  QDesktopServices::setUrlHandler(QStringLiteral("file"), &browser, "open");
  EXPECT_TRUE(services.openAddress(QString::fromStdString(fileUrl(page.toStdString()))));
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  ASSERT_EQ(browser.opened.size(), 1u);
  EXPECT_EQ(browser.opened[0].toLocalFile(), page);

  const QString web = QStringLiteral("https://example.org/nav/koord2.php");
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
  EXPECT_TRUE(services.openAddress(web));
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  ASSERT_EQ(browser.opened.size(), 2u);
  EXPECT_EQ(browser.opened[1].toString(), web);
}

}  // namespace
}  // namespace sunrise::shell

#include "coordinates_link_test.moc"
