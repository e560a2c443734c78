#include <QApplication>

#include <csignal>
#include <cstdio>
#include <cstring>

#include "shell/form1.h"
#include "shell/qt_translation.h"
#include "shell/screen_placement.h"
#include "shell/settings_store.h"
#include "shell/system_services.h"
#include "sunrise_version.h"

int main(int argc, char* argv[]) {
#ifdef SIGXFSZ
  // A report that reaches the file size limit gets an error from its write
  // instead of ending the program, so that it can take itself back out of
  // the file.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  // --version is answered before Qt starts, so it needs no display.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::puts("sunrise " SUNRISE_VERSION);
    return 0;
  }
  QApplication app(argc, argv);
  const auto qtTexts = sunrise::shell::russianQtTexts();
  if (qtTexts) QApplication::installTranslator(qtTexts.get());
  sunrise::shell::SystemServices services;

  sunrise::shell::QtSettingsStore settings;

  sunrise::shell::Form1 window(services);
  window.useGps(settings);
  // A second start of the program is refused before its window shows.
  if (!window.load()) return 0;
  sunrise::shell::centreOnScreen(window);
  window.show();
  return app.exec();
}
