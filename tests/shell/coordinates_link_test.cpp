#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QTemporaryDir>
#include <QUrl>

#include <vector>

#include "common/settings.h"
#include "shell/system_services.h"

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

// What the coordinates link hands to the system reaches the browser as the
// setting says, the shipped page's file:// address included.
TEST(CoordinatesLink, TheSystemHandsThePageAddressToTheBrowser) {
  const QString address = QString::fromUtf8(sunrise::settings::kCoordinatesPageUrl);
  const QUrl url(address);
  ASSERT_TRUE(url.isValid()) << address.toStdString();
  Browser browser;
  QDesktopServices::setUrlHandler(url.scheme(), &browser, "open");
  QTemporaryDir dir;
  SystemServices services(dir.filePath(QStringLiteral("voskhod.lock")));
  EXPECT_TRUE(services.openAddress(address));
  QDesktopServices::unsetUrlHandler(url.scheme());
  ASSERT_EQ(browser.opened.size(), 1u);
  EXPECT_EQ(browser.opened[0].toString(), address);
}

}  // namespace
}  // namespace sunrise::shell

#include "coordinates_link_test.moc"
