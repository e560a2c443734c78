#include <QApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "report/report_file.h"
#include "shell/form1.h"
#include "shell/modal_boxes.h"
#include "shell/qt_translation.h"
#include "shell/screen_placement.h"
#include "shell/settings_store.h"
#include "shell/system_services.h"
#include "sunrise_version.h"
#include "texts/texts.h"

namespace {

// Prints the text on standard output; status 1 with the reason on standard
// error when it did not arrive in whole.
int printed(const char* text) {
  const bool written = std::fputs(text, stdout) >= 0;
  if (written && std::fflush(stdout) == 0 && std::ferror(stdout) == 0 && std::fclose(stdout) == 0) return 0;
  std::fputs(std::string(sunrise::text(sunrise::Text::textNotPrinted)).c_str(), stderr);
  return 1;
}

// What Qt says while it looks for the screen. Kept back, so that a start
// without a display is told in Russian alone; handed on as Qt would have
// printed it once the window system is found.
std::vector<std::pair<QtMsgType, QString>> startMessages;
QtMessageHandler qtHandler = nullptr;

void keepStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    startMessages.emplace_back(type, message);
    return;
  }
  // Qt found no window system to show the window on and would abort.
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  std::string text;
  if ((display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0'))
    text = sunrise::text(sunrise::Text::noDisplay);
  else
    text = sunrise::fill(sunrise::Text::displayUnavailable, {display != nullptr ? display : wayland});
  text += sunrise::text(sunrise::Text::runInGraphicalSession);
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
  (void)context;
  std::_Exit(1);
}

}  // namespace

int main(int argc, char* argv[]) {
#ifdef SIGXFSZ
  // A report that reaches the file size limit gets an error from its write
  // instead of ending the program, so that it can take itself back out of
  // the file.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  // A report being written when the program is told to end is taken back
  // out of its file first.
  sunrise::putBackReportsOnEnd();
  // The program's own options are answered before Qt starts, so they need
  // no display; the rest of the command line is Qt's.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return printed(std::string(sunrise::text(sunrise::Text::appHelp)).c_str());
    if (std::strcmp(argv[i], "--version") == 0) return printed("sunrise " SUNRISE_VERSION "\n");
  }
  qtHandler = qInstallMessageHandler(keepStartMessage);
  QApplication app(argc, argv);
  qInstallMessageHandler(qtHandler);
  for (const auto& [type, message] : startMessages) qtHandler(type, QMessageLogContext(), message);
  startMessages.clear();

  sunrise::shell::QtSettingsStore settings;
  sunrise::useRememberedLanguage(settings);
  sunrise::shell::useQtTextsOfTheLanguage();
  sunrise::shell::QtSystemServices services;
  sunrise::shell::QtModalBoxes boxes;
  // What a killed run left unfinished in the report folder goes first.
  sunrise::rollBackUnfinishedReports(services.reportFolder());

  sunrise::shell::Form1 window(services, boxes, settings);
  // A second start of the program is refused before its window shows.
  if (!window.load()) return 0;
  sunrise::shell::centreOnScreen(window);
  window.show();
  return app.exec();
}
