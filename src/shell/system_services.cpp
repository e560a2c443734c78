#include "shell/system_services.h"


#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QEventLoop>
#include <QLocale>
#include <QLockFile>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTime>
#include <QTimer>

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

bool QtSystemServices::openAddress(std::string_view address) {
  if (opener_.isEmpty()) return false;
  // An opener that runs on after this call deletes itself when it ends.
  auto* opener = new QProcess(openers_.get());
  QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
  opener->setProgram(opener_.front());
  opener->setArguments(opener_.mid(1) << qs(address));
  opener->setProcessChannelMode(QProcess::ForwardedChannels);
  opener->setStandardInputFile(QProcess::nullDevice());

  QEventLoop moment;
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, &moment, &QEventLoop::quit);
  QObject::connect(opener, &QProcess::finished, &moment, &QEventLoop::quit);
  QObject::connect(opener, &QProcess::errorOccurred, &moment, &QEventLoop::quit);
  opener->start();
  if (!opener->waitForStarted(kOpenerFailureMilliseconds)) {
    delete opener;
    return false;
  }
  limit.start(kOpenerFailureMilliseconds);
  if (opener->state() != QProcess::NotRunning) moment.exec(QEventLoop::ExcludeUserInputEvents);
  if (opener->state() != QProcess::NotRunning) return true;
  return opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0;
}

bool QtSystemServices::openFile(std::string_view path) { return openAddress(fileUrl(path)); }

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
