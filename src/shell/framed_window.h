#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QPoint>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <optional>

#include "window/caption_geometry.h"

class QPainter;

namespace sunrise::shell {

class SystemMenu;

// The frame metrics of the windows this program frames itself, in the
// classic style: a 19-pixel caption, a 4-pixel frame and 18 × 18 places
// for the caption buttons.
CaptionMetrics frameMetrics();
// The caption's colour when the window is active (navy) and inactive (grey).
QColor captionColour(bool active);
// The caption's font: the desktop's title font in bold; none when the
// desktop names no title font.
std::optional<QFont> captionFont();

// What the frame asks its procedure to do.
enum class FrameMessage {
  Size,        // the window was resized, or restored from the taskbar
  NcPaint,     // paint the frame, the caption and the caption buttons
  NcActivate,  // the window became active or inactive
};

struct FrameCall {
  FrameMessage message;
  QPainter* painter = nullptr;  // NcPaint: a painter on the whole window
  QRegion region;               // NcPaint: where to paint, window coordinates
  bool active = false;          // NcActivate: the window's new state
};

using FrameProcedure = std::function<void(const FrameCall&)>;

// A top-level window that draws its own frame: a fixed border, the caption
// with the icon and the title, and the minimise, maximise (disabled) and
// close buttons. Dragging the caption moves the window; a click on the
// icon, a right-click on the caption and Alt+Space open the window menu, and
// a double-click on the icon closes the window. The window's controls go on
// client(), a child of the given size inside the frame.
//
// What the frame does on its messages goes through a procedure. Another
// procedure can be put in front of it; it then sees every message first and
// may hand it on to the one it replaced.
class FramedWindow : public QWidget {
  Q_OBJECT

 public:
  enum class CaptionButton { Minimise, Maximise, Close };

  explicit FramedWindow(QSize clientSize, QWidget* parent = nullptr);

  QWidget* client() const { return client_; }

  // Puts the procedure in front of the current one and returns that one.
  FrameProcedure replaceFrameProcedure(FrameProcedure procedure);
  // Runs the message through the current procedure at once.
  void sendFrameMessage(const FrameCall& call);
  // The frame's own handling: the first procedure of every window.
  void defaultFrameProcedure(const FrameCall& call);

  // The frame and the caption: the window minus its client area.
  QRegion nonClientRegion() const;
  // The caption band between the frames, its bottom row excluded.
  QRect captionRect() const;
  QRect captionButtonRect(CaptionButton button) const;
  // The icon's place at the left of the caption.
  QRect captionIconRect() const;

  SystemMenu* systemMenu() const { return systemMenu_; }
  // Opens the window menu with its top-left corner at the point, in screen
  // coordinates, and returns at once; from the keyboard its first item
  // that can be chosen is highlighted.
  void showSystemMenu(QPoint globalPos, bool fromKeyboard = false);
  // The menu's place under the caption at the left, in screen coordinates.
  QPoint systemMenuPlace() const;

  // The move of the window menu's "Переместить": the window follows the
  // pointer and the arrow keys until a click or Enter; Escape puts it back
  // where it was.
  void startKeyboardMove();
  bool keyboardMoving() const { return keyboardMoving_; }
  // Pixels the window moves for one press of an arrow key.
  static constexpr int kKeyboardMoveStep = 8;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  // Asks the desktop to move the window with the pointer while the button
  // stays down; false where it cannot, and the window then follows the
  // pointer itself.
  virtual bool requestSystemMove();

 private:
  void endKeyboardMove(bool keep);
  void paintFrame(QPainter& painter, bool active);
  void paintCaptionButton(QPainter& painter, CaptionButton button);
  std::optional<CaptionButton> captionButtonAt(QPoint point) const;

  QWidget* client_ = nullptr;
  FrameProcedure procedure_;
  std::optional<CaptionButton> pressedButton_;  // held down since a press on it
  bool pointerOnPressed_ = false;               // the pressed button looks pressed
  std::optional<QPoint> pressedOnCaption_;      // screen point of a press, until it drags or ends
  bool dragging_ = false;                       // moved by hand, where the desktop cannot
  QPoint dragOffset_;                           // pointer's position within the window
  SystemMenu* systemMenu_ = nullptr;
  // The time of the press on the icon that opened the menu, on the clock of
  // the pointer's events, so that a busy program does not stretch it.
  std::optional<quint64> menuOpenedFromIconAt_;
  bool keyboardMoving_ = false;
  QPoint moveOrigin_;                           // where the keyboard move started
  QPoint movePointer_;                          // the pointer's last screen point in the move
  bool trackedBeforeMove_ = false;
};

}  // namespace sunrise::shell
