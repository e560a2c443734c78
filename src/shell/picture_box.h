#pragma once

#include <QLabel>

class QMouseEvent;

namespace sunrise::shell {

// A picture that works as a button: it tells when a mouse button goes down
// on it, when that button comes up again, and a click when the release falls
// inside the picture.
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
};

}  // namespace sunrise::shell
