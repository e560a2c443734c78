#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "window/window_services.h"

class QDate;
class QLocale;
class QLockFile;
class QObject;
class QTime;

namespace sunrise::shell {

// The system's services in a desktop session: Qt's locale, the desktop's
// opener of addresses, and a lock file for the running instance.
class QtSystemServices : public SystemServices {
 public:
  // lockPath: the lock file that marks a running instance; by default one
  // per user in the runtime (or else the temporary) folder. opener: the
  // program (and its first arguments) that opens an address in the user's
  // browser, the address given last.
  explicit QtSystemServices(QString lockPath = defaultLockPath(), QStringList opener = defaultOpener());
  ~QtSystemServices() override;

  // Takes the lock on its first call and holds it for the object's life. A
  // lock left behind by a process that has ended does not count.
  bool anotherInstanceRunning() override;
  // Keyboard layouts cannot be activated per program on the Linux
  // desktops; the hemisphere fields upper-case what they take instead.
  void activateKeyboardLayout(std::uint32_t) override {}
  std::string todayText() override;
  std::string timeOfDayText() override;
  LocalClock localClock() override;
  std::string decimalSeparator() override;
  std::string reportFolder() override;
  // The folder of the running program's executable.
  std::string programDirectory() override;
  bool fileExists(std::string_view path) override;
  // Starts the opener and gives it a short moment to fail, without waiting
  // for it: openingNow tells failed when it cannot be started, or ends
  // within the moment with a failure (no browser, or one that refuses to
  // start); opened when it succeeds or still runs after the moment, and it
  // is then left to run on (xdg-open may wait for the browser it started)
  // until it ends or this object goes. What the opener does reaches this
  // object through the event loop.
  Opening openAddress(std::string_view address) override;
  // The file's file:// address handed to the opener, which opens it in the
  // desktop's program for its kind.
  Opening openFile(std::string_view path) override;
  Opening openingNow() override;
  [[noreturn]] void endProgram() override;

  static QString defaultLockPath();
  // xdg-open, the desktop's own choice of browser.
  static QStringList defaultOpener();

 private:
  QString lockPath_;
  QStringList opener_;
  std::unique_ptr<QObject> openers_;  // the openers that still run, as its children
  // The opening started last: how it went, once told, and when it started.
  std::shared_ptr<Opening> opening_;
  std::int64_t openingStarted_ = 0;  // ms of QDateTime's steady clock
  std::unique_ptr<QLockFile> lock_;
  bool tested_ = false;
  bool another_ = false;
};

// The long time format of the locale without its time-zone name.
QString longTimeWithoutZone(const QString& format);

// True when the user's regional settings are the C or POSIX locale: the
// locale itself is C, or the setting that rules the time formats (LC_ALL,
// else LC_TIME, else LANG) names C or POSIX, with or without a code set.
// Its formats write the month in English.
bool isPosixLocale(const QLocale& locale);

// The date in the locale's short format; under the C or POSIX locale as
// day.month.year ("22.12.2026"), so that a Russian label never gets an
// English month.
QString shortDateText(const QDate& date, const QLocale& locale);
// The time in the locale's long format without its time-zone name; under
// the C or POSIX locale as hours:minutes:seconds.
QString longTimeText(const QTime& time, const QLocale& locale);

}  // namespace sunrise::shell
