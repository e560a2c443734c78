#include <QApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include "shell/form1.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  sunrise::shell::Form1 window;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
  }
  window.show();
  return app.exec();
}
