/*
 * Checks the lock that lets one instance run at a time and the date and time texts the services
 * give the window. The lock tests work on files in temporary folders, with several
 * QtSystemServices in one process standing for several instances. The text tests depend on state
 * shared by the whole process, the locale variables and Qt's default locale, so LocaleSettings
 * changes both for one scope and puts them back at its end.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QLockFile>
#include <QTime>

#include <unistd.h>
#include <QTemporaryDir>

#include "fake_services.h"
#include "input/key_filters.h"
#include "shell/system_services.h"
#include "shell/utf8_text.h"

namespace sunrise::shell {
namespace {

TEST(InstanceLock, ASecondLockFailsWhileTheFirstHoldsIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("voskhod.lock"));
  {
    QtSystemServices first(path);
    EXPECT_FALSE(first.anotherInstanceRunning());
    EXPECT_FALSE(first.anotherInstanceRunning()) << "the holder keeps its answer";
    // Made while first is alive. Both live in the same process, yet the second object must still
    // find the lock taken.
    QtSystemServices second(path);
    EXPECT_TRUE(second.anotherInstanceRunning());
  }
  // The inner scope has ended, so the destructor of first has already released the lock on this
  // path.
  QtSystemServices after(path);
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
      // Read while real still holds the lock, because QLockFile removes its file on unlocking.
      QFile written(dir.filePath(QStringLiteral("model.lock")));
      ASSERT_TRUE(written.open(QIODevice::ReadOnly));
      content = written.readAll();
    }
    const qsizetype firstLineEnd = content.indexOf('\n');
    ASSERT_GT(firstLineEnd, 0);
    // The replacement below relies on the process number being the first line. If the form of the
    // file ever differs, the test stops here and does not pass by accident.
    ASSERT_EQ(content.left(firstLineEnd), QByteArray::number(QCoreApplication::applicationPid()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One below the largest signed 32-bit number, far above any process number Linux gives out.
    // The remaining lines stay as they were, since QLockFile also looks at the host name before it
    // takes a lock for stale.
    file.write("2147483646" + content.mid(firstLineEnd));
  }
  QtSystemServices next(path);
  EXPECT_FALSE(next.anotherInstanceRunning());
}

TEST(InstanceLock, TheDefaultLockIsTheUsersOwn) {
  const QString path = QtSystemServices::defaultLockPath();
  EXPECT_TRUE(path.endsWith(QStringLiteral(".lock")));
  // The user's number in the path keeps two users of one machine from blocking each other.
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
  // The zone goes together with the space beside it, at either end of the format. The quoted 'at'
  // must survive, although it has a t inside.
  for (const auto& c : cases) EXPECT_EQ(longTimeWithoutZone(QString::fromUtf8(c.format)), QString::fromUtf8(c.kept));
}

// Sets the locale variables for one case (an empty value unsets one) and
// the default locale, and puts both back afterwards.
class LocaleSettings {
 public:
  LocaleSettings(const char* all, const char* time, const char* lang, const QLocale& locale) {
    const char* values[] = {all, time, lang};
    for (int i = 0; i < 3; ++i) {
      // An unset variable and one set to nothing both read as an empty value, so had_ remembers
      // which it was and the destructor can unset the one and restore the other.
      saved_[i] = qgetenv(kNames[i]);
      had_[i] = qEnvironmentVariableIsSet(kNames[i]);
      if (*values[i]) {
        qputenv(kNames[i], values[i]);
      } else {
        qunsetenv(kNames[i]);
      }
    }
    QLocale::setDefault(locale);
  }
  ~LocaleSettings() {
    for (int i = 0; i < 3; ++i) {
      if (had_[i]) {
        qputenv(kNames[i], saved_[i]);
      } else {
        qunsetenv(kNames[i]);
      }
    }
    QLocale::setDefault(savedLocale_);
  }

 private:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_TIME", "LANG"};
  QByteArray saved_[3];
  bool had_[3] = {};
  // Default-constructed before the constructor's body runs, so it holds the default locale from
  // before setDefault().
  QLocale savedLocale_;
};

TEST(LocaleTexts, TheCAndPosixLocalesWriteTheDateAsDayMonthYear) {
  const QLocale russian(QLocale::Russian, QLocale::Russia);
  const QLocale american(QLocale::English, QLocale::UnitedStates);
  // The first non-empty variable of all, time and lang decides, so "en_US.UTF-8" in LC_ALL beats
  // LC_TIME=C. The name must be C or POSIX, with or without an encoding: "ca_ES.UTF-8" does not
  // count, and its row gets the plain Russian form.
  const struct {
    const char* name;
    const char *all, *time, *lang;
    QLocale locale;
    const char* date;
    const char* clock;
  } cases[] = {
      {"Russian settings", "", "", "ru_RU.UTF-8", russian, "22.12.2026", "05:19:32"},
      {"American settings", "", "", "en_US.UTF-8", american, "12/22/26", "5:19:32 AM"},
      {"the C locale itself", "", "", "ru_RU.UTF-8", QLocale::c(), "22.12.2026", "05:19:32"},
      {"LANG=C", "", "", "C", american, "22.12.2026", "05:19:32"},
      {"LANG=C.UTF-8", "", "", "C.UTF-8", american, "22.12.2026", "05:19:32"},
      {"LC_ALL=POSIX over LANG", "POSIX", "", "ru_RU.UTF-8", american, "22.12.2026", "05:19:32"},
      {"LC_TIME=C over LANG", "", "C", "en_US.UTF-8", american, "22.12.2026", "05:19:32"},
      {"LC_ALL over LC_TIME=C", "en_US.UTF-8", "C", "", american, "12/22/26", "5:19:32 AM"},
      {"a name only starting with C", "", "", "ca_ES.UTF-8", russian, "22.12.2026", "05:19:32"},
      {"nothing set, the C locale", "", "", "", QLocale::c(), "22.12.2026", "05:19:32"},
  };
  // A day above 12 cannot pass for a month, and the one-digit hour shows whether a leading zero is
  // written: 05:19:32 against 5:19:32 AM.
  const QDate date(2026, 12, 22);
  const QTime time(5, 19, 32);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Lives for one pass of the loop, so each case starts from the surroundings the test was
    // given.
    LocaleSettings settings(c.all, c.time, c.lang, c.locale);
    EXPECT_EQ(shortDateText(date, c.locale), QString::fromUtf8(c.date));
    EXPECT_EQ(longTimeText(time, c.locale), QString::fromUtf8(c.clock));
  }
}

// The label's text as the window gets it, today's date and the time of day
// under a C locale: digits and separators only, no English month.
TEST(LocaleTexts, TheServicesWriteTodayWithoutEnglishUnderTheCLocale) {
  LocaleSettings settings("", "", "C", QLocale::c());
  QtSystemServices services(QStringLiteral("/nonexistent-folder/voskhod.lock"));
  const QString today = qs(services.todayText());
  const QString clock = qs(services.timeOfDayText());
  EXPECT_EQ(today, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
  // The format asks for exactly this form, so a text such as "5:19:32 AM" gives an invalid time.
  EXPECT_TRUE(QTime::fromString(clock, QStringLiteral("HH:mm:ss")).isValid()) << clock.toStdString();
}

}  // namespace
}  // namespace sunrise::shell
