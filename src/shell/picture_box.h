#pragma once

#include <QLabel>

class QMouseEvent;

namespace sunrise::shell {

// A picture that works as a button: it tells when a mouse button goes down
// on it, when that button comes up again, and a click when the release falls
// inside the picture. The release ends the press wherever it is delivered,
// also when the picture was hidden in between (a pressed look may take its
// place while the button is down). A double-click is one click: its second
// press and release do nothing.
class PictureBox : public QLabel {
  Q_OBJECT

 public:
  explicit PictureBox(QWidget* parent = nullptr);

 signals:
  void pressed();
  void released();
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // The second press of a double-click is no press: one click, one action.
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void endPress(QPointF globalPosition);

  bool pressed_ = false;
  Qt::MouseButton pressedButton_ = Qt::NoButton;
};

}  // namespace sunrise::shell
