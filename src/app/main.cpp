#include <QApplication>

#include "shell/form1.h"
#include "shell/qt_translation.h"
#include "shell/screen_placement.h"
#include "shell/system_services.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const auto qtTexts = sunrise::shell::russianQtTexts();
  if (qtTexts) QApplication::installTranslator(qtTexts.get());
  sunrise::shell::SystemServices services;

  sunrise::shell::Form1 window(services);
  // A second start of the program is refused before its window shows.
  if (!window.load()) return 0;
  sunrise::shell::centreOnScreen(window);
  window.show();
  return app.exec();
}
