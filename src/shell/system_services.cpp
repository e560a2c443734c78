#include "shell/system_services.h"

#include "shell/summer_switch_dialog.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QEventLoop>
#include <QLocale>
#include <QLockFile>
#include <QMessageBox>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTime>
#include <QTimer>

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

namespace {

// How long the link waits for the opener to fail. xdg-open that finds no
// browser, or a browser that refuses to start (Chromium run as root), ends
// within a fraction of a second; one that has started a browser may wait
// for it to close, so it is not waited for longer than this.
constexpr int kOpenerFailureMilliseconds = 3000;

}  // namespace

SystemServices::SystemServices(QString lockPath, QStringList opener)
    : lockPath_(std::move(lockPath)), opener_(std::move(opener)), openers_(std::make_unique<QObject>()) {}

SystemServices::~SystemServices() {
  // An opener still waiting for its browser is ended; the browser is not
  // its to end and stays.
  for (QProcess* opener : openers_->findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
    if (opener->state() == QProcess::NotRunning) continue;
    opener->kill();
    opener->waitForFinished(1000);
  }
}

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

std::optional<SummerSwitch> SystemServices::askSummerSwitch(QWidget* parent, const SummerSwitch& shown) {
  SummerSwitchDialog box(shown, parent);
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.choice();
}

QString SystemServices::todayText() { return shortDateText(QDate::currentDate(), QLocale()); }

QString SystemServices::timeOfDayText() { return longTimeText(QTime::currentTime(), QLocale()); }

bool SystemServices::fileExists(const QString& path) { return QFileInfo(path).isFile(); }

QStringList SystemServices::defaultOpener() { return {QStringLiteral("xdg-open")}; }

bool SystemServices::openAddress(const QString& address) {
  if (opener_.isEmpty()) return false;
  // An opener that runs on after this call deletes itself when it ends.
  auto* opener = new QProcess(openers_.get());
  QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
  opener->setProgram(opener_.front());
  opener->setArguments(opener_.mid(1) << address);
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
