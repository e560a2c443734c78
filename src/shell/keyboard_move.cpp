/*
 * Moves a window with the pointer and the arrow keys from outside its class, by filtering its
 * events. start() records the position, the pointer and the tracking state and takes both grabs;
 * eventFilter then turns events into moves until end() releases the grabs and restores the
 * tracking.
 */
#include "shell/keyboard_move.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <utility>

namespace sunrise::shell {

// The window is also the parent, so it deletes this object with itself.
KeyboardMove::KeyboardMove(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

void KeyboardMove::start() {
  if (active_ || !window_->isVisible() || window_->isMinimized()) return;
  active_ = true;
  origin_ = window_->pos();
  pointer_ = QCursor::pos();
  trackedBefore_ = window_->hasMouseTracking();
  window_->setMouseTracking(true);
  window_->grabMouse(Qt::SizeAllCursor);
  window_->grabKeyboard();
}

void KeyboardMove::end(bool keep) {
  // Makes a second call harmless, such as one for a deactivation after the move is over.
  if (!active_) return;
  active_ = false;
  window_->releaseMouse();
  window_->releaseKeyboard();
  window_->setMouseTracking(trackedBefore_);
  if (!keep) window_->move(origin_);
}

bool KeyboardMove::eventFilter(QObject* watched, QEvent* event) {
  // Outside a move the window gets its events untouched.
  if (!active_ || watched != window_) return false;
  switch (event->type()) {
    case QEvent::MouseMove: {
      const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
      // Only the difference from the last point is added, so arrow-key steps are not lost.
      window_->move(window_->pos() + global - std::exchange(pointer_, global));
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // A click ends the move where the window is.
      end(true);
      return true;
    case QEvent::KeyPress: {
      // Every key goes to the move while it runs; only these do something.
      switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Left:
          window_->move(window_->pos() + QPoint(-kStep, 0));
          break;
        case Qt::Key_Right:
          window_->move(window_->pos() + QPoint(kStep, 0));
          break;
        case Qt::Key_Up:
          window_->move(window_->pos() + QPoint(0, -kStep));
          break;
        case Qt::Key_Down:
          window_->move(window_->pos() + QPoint(0, kStep));
          break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
          end(true);
          break;
        case Qt::Key_Escape:
          end(false);
          break;
        default:
          break;
      }
      return true;
    }
    case QEvent::ActivationChange:
      // The move ends, but the window still receives the event.
      if (!window_->isActiveWindow()) end(true);
      return false;
    default:
      return false;
  }
}

}  // namespace sunrise::shell
