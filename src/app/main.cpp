#include <QApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include "shell/form1.h"
#include "shell/qt_translation.h"
#include "shell/services.h"
#include "shell/system_services.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const auto qtTexts = sunrise::shell::russianQtTexts();
  if (qtTexts) QApplication::installTranslator(qtTexts.get());
  sunrise::shell::SystemServices services;
  // A second start of the program is refused before its window exists.
  if (sunrise::shell::refuseSecondInstance(services)) return 0;

  sunrise::shell::Form1 window(services);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
  }
  window.show();
  return app.exec();
}
