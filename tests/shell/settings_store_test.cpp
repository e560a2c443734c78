/*
 * Checks that the settings store puts each text on the disk at once, reads it back and reports a
 * write that fails. Every test points QSettings at a temporary folder first, so the user's real
 * settings stay untouched.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "shell/settings_store.h"

namespace sunrise::shell {
namespace {

// The toolkit's settings of the user kept in a folder of the test's own.
class QtSettingsStoreTest : public ::testing::Test {
 protected:
  // Must run before a store is made, because setPath() does not affect QSettings objects that
  // already exist.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
  }
  QString filePath() const { return dir_.filePath(QStringLiteral("Voskhod/sunrise.conf")); }
  QTemporaryDir dir_;
};

TEST_F(QtSettingsStoreTest, WrittenTextsAreOnTheDiskAndReadBack) {
  QtSettingsStore store;
  EXPECT_FALSE(store.read("summerSwitch").has_value());
  ASSERT_TRUE(store.write("summerSwitch", "tz:Europe/Moscow"));
  ASSERT_TRUE(store.write("gpsSource", "порт COM7, 4800"));

  QFile file(filePath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "written at once, not when the program ends";
  EXPECT_TRUE(file.readAll().contains("summerSwitch=tz:Europe/Moscow"));

  QtSettingsStore later;
  EXPECT_EQ(later.read("summerSwitch"), "tz:Europe/Moscow");
  EXPECT_EQ(later.read("gpsSource"), "порт COM7, 4800");
  ASSERT_TRUE(later.write("summerSwitch", "none"));
  // The older store must see what the newer one wrote, so it may not go on answering from its own
  // earlier value.
  EXPECT_EQ(store.read("summerSwitch"), "none");
}

TEST_F(QtSettingsStoreTest, AFolderThatCannotBeMadeFailsTheWrite) {
  QFile blocker(dir_.filePath(QStringLiteral("Voskhod")));  // a plain file where the folder would go
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  QtSettingsStore store;
  EXPECT_FALSE(store.write("summerSwitch", "none"));
}

}  // namespace
}  // namespace sunrise::shell
