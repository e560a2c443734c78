#include "shell/system_services.h"

#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTime>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "report/report_folder.h"
#include "shell/look.h"
#include "window/user_locale.h"

namespace sunrise::shell {

QString longTimeWithoutZone(const QString& format) {
  QString kept;
  bool quoted = false;
  for (QChar c : format) {
    if (c == u'\'') quoted = !quoted;
    if (!quoted && c == u't') continue;
    kept += c;
  }
  return kept.trimmed();
}

bool isPosixLocale(const QLocale& locale) {
  if (locale.language() == QLocale::C) return true;
  QString setting;
  for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
    setting = qEnvironmentVariable(name);
    if (!setting.isEmpty()) break;
  }
  // "C.UTF-8", "POSIX@euro": the name before the code set or modifier.
  const QString name = setting.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
  return name == QLatin1String("C") || name == QLatin1String("POSIX");
}

QString shortDateText(const QDate& date, const QLocale& locale) {
  if (isPosixLocale(locale)) return date.toString(QStringLiteral("dd.MM.yyyy"));
  return locale.toString(date, QLocale::ShortFormat);
}

QString longTimeText(const QTime& time, const QLocale& locale) {
  if (isPosixLocale(locale)) return time.toString(QStringLiteral("HH:mm:ss"));
  return locale.toString(time, longTimeWithoutZone(locale.timeFormat(QLocale::LongFormat)));
}

SystemServices::SystemServices(QString lockPath) : lockPath_(std::move(lockPath)) {}

SystemServices::~SystemServices() = default;

QString SystemServices::defaultLockPath() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  // The temporary folder is shared by all users: the user's id keeps the
  // lock to this user's instances.
  return QDir(folder).filePath(QStringLiteral("voskhod-%1.lock").arg(static_cast<qulonglong>(::getuid())));
}

int SystemServices::messageBox(const QString& text, MessageIcon icon, MessageButtons buttons) {
  QMessageBox box(icon == MessageIcon::question ? QMessageBox::Question : QMessageBox::Warning, messageTitle(), text,
                  buttons == MessageButtons::yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return kAnswerYes;
    case QMessageBox::No:
      return kAnswerNo;
    default:
      return kAnswerOk;
  }
}

QString SystemServices::todayText() { return shortDateText(QDate::currentDate(), QLocale()); }

QString SystemServices::timeOfDayText() { return longTimeText(QTime::currentTime(), QLocale()); }

bool SystemServices::fileExists(const QString& path) { return QFileInfo(path).isFile(); }

bool SystemServices::openAddress(const QString& address) { return QDesktopServices::openUrl(QUrl(address)); }

bool SystemServices::anotherInstanceRunning() {
  if (!tested_) {
    tested_ = true;
    lock_ = std::make_unique<QLockFile>(lockPath_);
    // Only a lock whose process still runs counts, however old it is.
    lock_->setStaleLockTime(0);
    another_ = !lock_->tryLock(0);
  }
  return another_;
}

std::string SystemServices::reportFolder() { return sunrise::defaultReportFolder(); }

std::string SystemServices::decimalSeparator() { return sunrise::userDecimalSeparator(); }

void SystemServices::endProgram() {
  std::fflush(nullptr);
  std::_Exit(EXIT_SUCCESS);
}

}  // namespace sunrise::shell
