#include "shell/picture_box.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace sunrise::shell {

PictureBox::PictureBox(QWidget* parent) : QLabel(parent) {
  setScaledContents(true);
  setFocusPolicy(Qt::NoFocus);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (!pressed_) {
    // A picture hidden by its own press no longer receives the release, so
    // the release is watched for in the whole program until it comes.
    pressed_ = true;
    pressedButton_ = event->button();
    QCoreApplication::instance()->installEventFilter(this);
  }
  emit pressed();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (pressed_ && event->button() == pressedButton_) endPress(event->globalPosition());
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

bool PictureBox::eventFilter(QObject* watched, QEvent* event) {
  if (pressed_ && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == pressedButton_) endPress(mouse->globalPosition());
  }
  return QLabel::eventFilter(watched, event);
}

void PictureBox::endPress(QPointF globalPosition) {
  pressed_ = false;
  QCoreApplication::instance()->removeEventFilter(this);
  emit released();
  if (rect().contains(mapFromGlobal(globalPosition).toPoint())) emit clicked();
}

}  // namespace sunrise::shell
