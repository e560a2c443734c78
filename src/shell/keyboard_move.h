#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

namespace sunrise::shell {

// The move of the window menu's Move item: once started, the window
// follows the pointer with no button held and the arrow keys, until a
// click or Enter ends the move where the window is; Escape puts it back
// where it was. The move also ends when the window loses the activation.
// While it runs the window holds the pointer and the keyboard, and the
// move takes their events before the window does.
class KeyboardMove : public QObject {
  Q_OBJECT

 public:
  // Pixels the window moves for one press of an arrow key.
  static constexpr int kStep = 8;

  explicit KeyboardMove(QWidget* window);

  // Starts the move; does nothing while one runs or while the window is
  // hidden or minimised.
  void start();
  // Ends a running move, keeping the window where it is or putting it back.
  void end(bool keep);
  bool active() const { return active_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  bool active_ = false;
  QPoint origin_;               // where the window was when the move started
  QPoint pointer_;              // the pointer's last screen point
  bool trackedBefore_ = false;  // the window's mouse tracking before the move
};

}  // namespace sunrise::shell
