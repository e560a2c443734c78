#include <gtest/gtest.h>

#include <QFile>
#include <QLockFile>
#include <QCoreApplication>

#include <unistd.h>
#include <QTemporaryDir>

#include "fake_services.h"
#include "input/key_filters.h"
#include "shell/services.h"
#include "shell/system_services.h"

namespace sunrise::shell {
namespace {

TEST(InstanceLock, ASecondLockFailsWhileTheFirstHoldsIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("voskhod.lock"));
  {
    SystemServices first(path);
    EXPECT_FALSE(first.anotherInstanceRunning());
    EXPECT_FALSE(first.anotherInstanceRunning()) << "the holder keeps its answer";
    SystemServices second(path);
    EXPECT_TRUE(second.anotherInstanceRunning());
  }
  SystemServices after(path);
  EXPECT_FALSE(after.anotherInstanceRunning()) << "the lock goes with its holder";
}

TEST(InstanceLock, ALockLeftByAnEndedProcessDoesNotCount) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("voskhod.lock"));
  {
    // What a crashed instance leaves: a lock of the usual form whose
    // process is no longer running.
    QByteArray content;
    {
      QLockFile real(dir.filePath(QStringLiteral("model.lock")));
      ASSERT_TRUE(real.tryLock(0));
      QFile written(dir.filePath(QStringLiteral("model.lock")));
      ASSERT_TRUE(written.open(QIODevice::ReadOnly));
      content = written.readAll();
    }
    const qsizetype firstLineEnd = content.indexOf('\n');
    ASSERT_GT(firstLineEnd, 0);
    ASSERT_EQ(content.left(firstLineEnd), QByteArray::number(QCoreApplication::applicationPid()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("2147483646" + content.mid(firstLineEnd));
  }
  SystemServices next(path);
  EXPECT_FALSE(next.anotherInstanceRunning());
}

TEST(InstanceLock, TheDefaultLockIsTheUsersOwn) {
  const QString path = SystemServices::defaultLockPath();
  EXPECT_TRUE(path.endsWith(QStringLiteral(".lock")));
  EXPECT_TRUE(path.contains(QString::number(::getuid())));
}

TEST(LocaleTexts, TheLongTimeLosesItsZoneName) {
  const struct {
    const char* format;
    const char* kept;
  } cases[] = {
      {"HH:mm:ss t", "HH:mm:ss"},
      {"h:mm:ss AP t", "h:mm:ss AP"},
      {"HH:mm:ss 'at' t", "HH:mm:ss 'at'"},
      {"tttt HH:mm", "HH:mm"},
  };
  for (const auto& c : cases) EXPECT_EQ(longTimeWithoutZone(QString::fromUtf8(c.format)), QString::fromUtf8(c.kept));
}

}  // namespace
}  // namespace sunrise::shell
