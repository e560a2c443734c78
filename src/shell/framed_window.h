#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRegion>
#include <QWidget>

#include <optional>

#include "window/caption_geometry.h"

class QPainter;

namespace sunrise::shell {

class CaptionPainter;
class KeyboardMove;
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

// A top-level window that draws its own frame: a fixed border, the caption
// with the icon and the title, and the minimise, maximise (disabled) and
// close buttons. Dragging the caption moves the window; a click on the
// icon, a right-click on the caption and Alt+Space open the window menu, and
// a double-click on the icon closes the window. The window's controls go on
// client(), a child of the given size inside the frame.
//
// A caption painter installed on the window paints over the caption band
// each time the frame is painted. Whenever the window is activated or
// deactivated, resized or restored, the frame is painted again at once.
class FramedWindow : public QWidget {
  Q_OBJECT

 public:
  enum class CaptionButton { Minimise, Maximise, Close };

  explicit FramedWindow(QSize clientSize, QWidget* parent = nullptr);

  QWidget* client() const { return client_; }

  // The painter that paints the caption band from now on; null for the
  // frame's own caption. The painter must outlive the window.
  void setCaptionPainter(CaptionPainter* painter);

  // The frame and the caption: the window minus its client area.
  QRegion nonClientRegion() const;
  // The caption band between the frames, its bottom row excluded.
  QRect captionRect() const;
  QRect captionButtonRect(CaptionButton button) const;
  // The icon's place at the left of the caption.
  QRect captionIconRect() const;

  SystemMenu* systemMenu() const { return systemMenu_; }
  // The menu's place under the caption at the left, in screen coordinates.
  QPoint systemMenuPlace() const;
  // The move the window menu's Move item starts.
  KeyboardMove* keyboardMove() const { return keyboardMove_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

  // Asks the desktop to move the window with the pointer while the button
  // stays down; false where it cannot, and the window then follows the
  // pointer itself.
  virtual bool requestSystemMove();

 private:
  void repaintFrame();
  void paintFrame(QPainter& painter, bool active);
  void paintCaptionButton(QPainter& painter, CaptionButton button);
  std::optional<CaptionButton> captionButtonAt(QPoint point) const;

  QWidget* client_ = nullptr;
  CaptionPainter* captionPainter_ = nullptr;
  std::optional<CaptionButton> pressedButton_;  // held down since a press on it
  bool pointerOnPressed_ = false;               // the pressed button looks pressed
  std::optional<QPoint> pressedOnCaption_;      // screen point of a press, until it drags or ends
  bool dragging_ = false;                       // moved by hand, where the desktop cannot
  QPoint dragPosition_;                         // the pointer's position within the window
  SystemMenu* systemMenu_ = nullptr;
  KeyboardMove* keyboardMove_ = nullptr;
};

}  // namespace sunrise::shell
