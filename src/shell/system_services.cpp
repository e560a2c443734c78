#include "shell/system_services.h"


#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTime>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "common/default_folder.h"
#include "shell/look.h"
#include "common/user_locale.h"
#include "shell/utf8_text.h"
#include "window/file_url.h"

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

namespace {

// How long the link waits for the opener to fail. xdg-open that finds no
// browser, or a browser that refuses to start (Chromium run as root), ends
// within a fraction of a second; one that has started a browser may wait
// for it to close, so it is not waited for longer than this.
constexpr int kOpenerFailureMilliseconds = 3000;

std::int64_t steadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

QtSystemServices::QtSystemServices(QString lockPath, QStringList opener)
    : lockPath_(std::move(lockPath)), opener_(std::move(opener)), openers_(std::make_unique<QObject>()) {}

QtSystemServices::~QtSystemServices() {
  // An opener still waiting for its browser is ended; the browser is not
  // its to end and stays.
  for (QProcess* opener : openers_->findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
    if (opener->state() == QProcess::NotRunning) continue;
    opener->kill();
    opener->waitForFinished(1000);
  }
}

QString QtSystemServices::defaultLockPath() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  // The temporary folder is shared by all users: the user's id keeps the
  // lock to this user's instances.
  return QDir(folder).filePath(QStringLiteral("voskhod-%1.lock").arg(static_cast<qulonglong>(::getuid())));
}

std::string QtSystemServices::todayText() { return std8(shortDateText(QDate::currentDate(), QLocale())); }

std::string QtSystemServices::timeOfDayText() { return std8(longTimeText(QTime::currentTime(), QLocale())); }

LocalClock QtSystemServices::localClock() {
  const QDateTime now = QDateTime::currentDateTime();
  const QTime time = now.time();
  return {now.date().year(), now.date().month(), now.date().day(), time.hour() * 60 + time.minute()};
}

std::string QtSystemServices::programDirectory() { return std8(QCoreApplication::applicationDirPath()); }

bool QtSystemServices::fileExists(std::string_view path) { return QFileInfo(qs(path)).isFile(); }

QStringList QtSystemServices::defaultOpener() { return {QStringLiteral("xdg-open")}; }

Opening QtSystemServices::openAddress(std::string_view address) {
  opening_ = std::make_shared<Opening>(Opening::failed);
  if (opener_.isEmpty()) return Opening::failed;
  *opening_ = Opening::pending;
  // An opener that runs on deletes itself when it ends.
  auto* opener = new QProcess(openers_.get());
  QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
  opener->setProgram(opener_.front());
  opener->setArguments(opener_.mid(1) << qs(address));
  opener->setProcessChannelMode(QProcess::ForwardedChannels);
  opener->setStandardInputFile(QProcess::nullDevice());
  // Each opening tells its own end; a later one has an outcome of its own.
  const std::shared_ptr<Opening> outcome = opening_;
  QObject::connect(opener, &QProcess::errorOccurred, opener, [outcome, opener](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart || *outcome != Opening::pending) return;
    *outcome = Opening::failed;
    opener->deleteLater();
  });
  QObject::connect(opener, &QProcess::finished, opener, [outcome](int code, QProcess::ExitStatus status) {
    if (*outcome != Opening::pending) return;
    *outcome = status == QProcess::NormalExit && code == 0 ? Opening::opened : Opening::failed;
  });
  openingStarted_ = steadyMilliseconds();
  opener->start();
  return *opening_;
}

Opening QtSystemServices::openingNow() {
  if (!opening_) return Opening::failed;
  // One that still runs after its moment is left to run on.
  if (*opening_ == Opening::pending && steadyMilliseconds() - openingStarted_ >= kOpenerFailureMilliseconds)
    *opening_ = Opening::opened;
  return *opening_;
}

Opening QtSystemServices::openFile(std::string_view path) { return openAddress(fileUrl(path)); }

bool QtSystemServices::anotherInstanceRunning() {
  if (!tested_) {
    tested_ = true;
    lock_ = std::make_unique<QLockFile>(lockPath_);
    // Only a lock whose process still runs counts, however old it is.
    lock_->setStaleLockTime(0);
    another_ = !lock_->tryLock(0);
  }
  return another_;
}

std::string QtSystemServices::reportFolder() { return sunrise::defaultReportFolder(); }

std::string QtSystemServices::decimalSeparator() { return sunrise::userDecimalSeparator(); }

void QtSystemServices::endProgram() {
  std::fflush(nullptr);
  std::_Exit(EXIT_SUCCESS);
}

}  // namespace sunrise::shell
