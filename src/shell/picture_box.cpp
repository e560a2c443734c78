#include "shell/picture_box.h"

#include <QMouseEvent>

namespace sunrise::shell {

PictureBox::PictureBox(QWidget* parent) : QLabel(parent) {
  setScaledContents(true);
  setFocusPolicy(Qt::NoFocus);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  event->accept();
  emit pressed();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  emit released();
  if (rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace sunrise::shell
