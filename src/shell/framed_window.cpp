/*
 * Draws and operates the frame of a borderless Qt window. Paint, activation and size events become
 * FrameCalls that sendFrameMessage runs through procedure_, which starts as defaultFrameProcedure;
 * the painting starts there. The rectangle methods derive from frameMetrics() and serve both
 * painting and hit tests, so what is drawn and what reacts stay together. A left press is stored
 * as a pressed button or a caption press, which the move and release handlers then carry on or
 * clear. The keyboard move comes before these in the press and move handlers, because it holds the
 * mouse and keyboard grabs until endKeyboardMove.
 */
#include "shell/framed_window.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <QShortcut>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include <utility>

#include "shell/system_menu.h"

namespace sunrise::shell {
namespace {

// The classic three-dimensional colours of frames and buttons.
const QColor kFace(192, 192, 192);
// The same grey as kFace, so an edge line in this colour merges with the surface around it.
const QColor kLight(192, 192, 192);
const QColor kHighlight(255, 255, 255);
const QColor kShadow(128, 128, 128);
const QColor kDarkShadow(0, 0, 0);
const QColor kActiveCaptionText(255, 255, 255);
const QColor kInactiveCaptionText(192, 192, 192);

// Two one-pixel rings of a raised (or, swapped, sunken) edge.
void drawEdge(QPainter& painter, QRect r, QColor outerTopLeft, QColor outerBottomRight, QColor innerTopLeft,
              QColor innerBottomRight) {
  // The outer ring comes first, then r shrinks by one pixel on each side for the inner one. Within
  // a ring the bottom and right lines are painted last, so they own the top-right and bottom-left
  // corner pixels.
  for (auto [topLeft, bottomRight] : {std::pair{outerTopLeft, outerBottomRight}, std::pair{innerTopLeft, innerBottomRight}}) {
    painter.fillRect(r.left(), r.top(), r.width(), 1, topLeft);
    painter.fillRect(r.left(), r.top(), 1, r.height(), topLeft);
    painter.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
    painter.fillRect(r.right(), r.top(), 1, r.height(), bottomRight);
    r.adjust(1, 1, -1, -1);
  }
}

// The glyph of a caption button, drawn in pixels from the button's corner.
void drawGlyph(QPainter& painter, FramedWindow::CaptionButton button, QPoint at, QColor colour) {
  const int x = at.x(), y = at.y();
  switch (button) {
    case FramedWindow::CaptionButton::Minimise:
      painter.fillRect(x + 4, y + 9, 6, 2, colour);
      break;
    case FramedWindow::CaptionButton::Maximise:
      painter.fillRect(x + 3, y + 2, 9, 2, colour);
      painter.fillRect(x + 3, y + 4, 1, 6, colour);
      painter.fillRect(x + 11, y + 4, 1, 6, colour);
      painter.fillRect(x + 3, y + 10, 9, 1, colour);
      break;
    case FramedWindow::CaptionButton::Close:
      // Two diagonals of seven rows, each dash two pixels wide. One runs from column 3 to the
      // right, the other from column 10 to the left; they cross between r = 3 (columns 6 and 7)
      // and r = 4 (columns 7 and 6).
      for (int r = 0; r < 7; ++r) {
        painter.fillRect(x + 3 + r, y + 3 + r, 2, 1, colour);
        painter.fillRect(x + 10 - r, y + 3 + r, 2, 1, colour);
      }
      break;
  }
}

}  // namespace

CaptionMetrics frameMetrics() { return {19, 4, 18, 18}; }

QColor captionColour(bool active) { return active ? QColor(0, 0, 128) : QColor(128, 128, 128); }

std::optional<QFont> captionFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  // Without a value, paintFrame falls back to the widget's own font.
  if (font.family().isEmpty()) return std::nullopt;
  font.setBold(true);
  font.setPointSizeF(8.25);
  return font;
}

FramedWindow::FramedWindow(QSize clientSize, QWidget* parent) : QWidget(parent) {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  const CaptionMetrics m = frameMetrics();
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("client"));
  client_->setAutoFillBackground(true);
  // The client starts below the frame and the caption, at (4, 23). A client of 300 × 200 makes a
  // window of 308 × 227: 4 pixels on each side, and 19 more for the caption in the height.
  client_->setGeometry(m.frameWidth, m.frameWidth + m.captionHeight, clientSize.width(), clientSize.height());
  setFixedSize(clientSize.width() + 2 * m.frameWidth, clientSize.height() + m.captionHeight + 2 * m.frameWidth);
  // The lambda holds this, so whoever gets it back from replaceFrameProcedure must not call it
  // once the window is destroyed.
  procedure_ = [this](const FrameCall& call) { defaultFrameProcedure(call); };

  systemMenu_ = new SystemMenu(this);
  // An open popup menu also receives the presses outside itself; the filter uses this to notice a
  // press on the icon.
  systemMenu_->installEventFilter(this);
  connect(systemMenu_, &QMenu::aboutToShow, this, [this] {
    // The items are set for the window state at each opening. The attribute is cleared here
    // because eventFilter sets it for one closing only, and it would otherwise last into later
    // ones.
    systemMenu_->enableFor(windowState());
    systemMenu_->setAttribute(Qt::WA_NoMouseReplay, false);
  });
  connect(systemMenu_->action(SystemMenu::Item::Restore), &QAction::triggered, this, &QWidget::showNormal);
  // The move starts once the menu has closed and let go of the pointer.
  connect(systemMenu_->action(SystemMenu::Item::Move), &QAction::triggered, this,
          [this] { QTimer::singleShot(0, this, &FramedWindow::startKeyboardMove); });
  connect(systemMenu_->action(SystemMenu::Item::Minimise), &QAction::triggered, this, &QWidget::showMinimized);
  connect(systemMenu_->action(SystemMenu::Item::Close), &QAction::triggered, this, &QWidget::close);
  auto* altSpace = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
  connect(altSpace, &QShortcut::activated, this, [this] { showSystemMenu(systemMenuPlace(), true); });
}

FrameProcedure FramedWindow::replaceFrameProcedure(FrameProcedure procedure) {
  // A caller that wants the earlier handling to go on must keep the returned procedure and call
  // it; otherwise the frame is no longer painted by this class.
  return std::exchange(procedure_, std::move(procedure));
}

void FramedWindow::sendFrameMessage(const FrameCall& call) {
  // A copy: a procedure may replace itself while it runs.
  const FrameProcedure procedure = procedure_;
  // An empty procedure drops the message.
  if (procedure) procedure(call);
}

void FramedWindow::defaultFrameProcedure(const FrameCall& call) {
  switch (call.message) {
    case FrameMessage::NcPaint:
      if (!call.painter) return;
      call.painter->save();
      // paintFrame fills the whole window rectangle; the clip limits that to the region asked for.
      // The save and restore around it give the caller's painter back with its own clip, font and
      // pen.
      call.painter->setClipRegion(call.region);
      paintFrame(*call.painter, isActiveWindow());
      call.painter->restore();
      break;
    case FrameMessage::NcActivate:
      // The caption's colour follows the state at once.
      repaint(nonClientRegion());
      break;
    case FrameMessage::Size:
      break;
  }
}

// Besides the border and the caption band this holds the row between the caption and the client,
// which captionRect leaves out.
QRegion FramedWindow::nonClientRegion() const { return QRegion(rect()) - QRegion(client_->geometry()); }

QRect FramedWindow::captionRect() const {
  const CaptionMetrics m = frameMetrics();
  // With the metrics above the band covers rows 4 to 21; row 22 keeps the face colour and
  // separates the caption from the client.
  return QRect(m.frameWidth, m.frameWidth, width() - 2 * m.frameWidth, m.captionHeight - 1);
}

QRect FramedWindow::captionButtonRect(CaptionButton button) const {
  // From the right: close, a gap of two pixels, then maximise and minimise
  // side by side, each 15 × 14 and centred in the caption's height.
  const CaptionMetrics m = frameMetrics();
  // This gives w = 15, h = 14 and top = 4 + (18 - 14) / 2 = 6. In a window 400 wide, close starts
  // at 379, maximise at 362 and minimise at 347, so the last two touch.
  const int w = m.buttonWidth - 3, h = m.buttonHeight - 4;
  const int top = m.frameWidth + (m.captionHeight - 1 - h) / 2;
  const int closeLeft = width() - m.frameWidth - 2 - w;
  switch (button) {
    case CaptionButton::Close:
      return QRect(closeLeft, top, w, h);
    case CaptionButton::Maximise:
      return QRect(closeLeft - 2 - w, top, w, h);
    case CaptionButton::Minimise:
      return QRect(closeLeft - 2 - 2 * w, top, w, h);
  }
  // Reached only with a value outside the enumeration; the empty rectangle contains no point.
  return {};
}

QRect FramedWindow::captionIconRect() const {
  const CaptionMetrics m = frameMetrics();
  // The area that reacts to the pointer, one pixel larger on each side than the painted icon. It
  // exists even when there is no icon, so callers check windowIcon() first.
  return QRect(m.frameWidth, m.frameWidth, m.buttonWidth, m.captionHeight - 1);
}

QPoint FramedWindow::systemMenuPlace() const {
  const CaptionMetrics m = frameMetrics();
  return mapToGlobal(QPoint(m.frameWidth, m.frameWidth + m.captionHeight));
}

void FramedWindow::showSystemMenu(QPoint globalPos, bool fromKeyboard) {
  // The move holds the mouse and the keyboard, which the menu needs for itself, so it has to end
  // before the popup opens.
  if (keyboardMoving_) endKeyboardMove(true);
  systemMenu_->popup(globalPos);
  if (!fromKeyboard) return;
  for (QAction* a : systemMenu_->actions()) {
    if (a->isEnabled() && !a->isSeparator()) {
      systemMenu_->setActiveAction(a);
      break;
    }
  }
}

std::optional<FramedWindow::CaptionButton> FramedWindow::captionButtonAt(QPoint point) const {
  // The rectangles do not overlap, so the order of the tests does not affect the answer.
  for (CaptionButton b : {CaptionButton::Minimise, CaptionButton::Maximise, CaptionButton::Close})
    if (captionButtonRect(b).contains(point)) return b;
  return std::nullopt;
}

void FramedWindow::paintEvent(QPaintEvent* event) {
  // An update that touches only the client area ends here and sends no message.
  const QRegion region = event->region() & nonClientRegion();
  if (region.isEmpty()) return;
  QPainter painter(this);
  // The painter lives only until this method returns, so a procedure must not keep the pointer.
  sendFrameMessage({FrameMessage::NcPaint, &painter, region, isActiveWindow()});
}

void FramedWindow::paintFrame(QPainter& painter, bool active) {
  const CaptionMetrics m = frameMetrics();
  // The layers go from back to front: the face over everything, the raised edge, the caption band,
  // then icon, title and buttons on top of it.
  painter.fillRect(rect(), kFace);
  drawEdge(painter, rect(), kLight, kDarkShadow, kHighlight, kShadow);

  const QRect caption = captionRect();
  painter.fillRect(caption, captionColour(active));
  // The title starts at x = 6 without an icon and at x = 26 with one.
  int textLeft = caption.left() + 2;
  if (!windowIcon().isNull()) {
    windowIcon().paint(&painter, QRect(m.frameWidth + 1, m.frameWidth + 1, m.buttonWidth - 2, m.buttonHeight - 2));
    textLeft = m.frameWidth + m.buttonWidth + 4;
  }
  const QRect text(QPoint(textLeft, caption.top()),
                   QPoint(captionButtonRect(CaptionButton::Minimise).left() - 3, caption.bottom()));
  // The font must be set before the title is shortened, since the painter's metrics measure with
  // its current font.
  painter.setFont(captionFont().value_or(font()));
  painter.setPen(active ? kActiveCaptionText : kInactiveCaptionText);
  const QString title = painter.fontMetrics().elidedText(windowTitle().trimmed(), Qt::ElideRight, text.width());
  painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);

  for (CaptionButton b : {CaptionButton::Minimise, CaptionButton::Maximise, CaptionButton::Close})
    paintCaptionButton(painter, b);
}

void FramedWindow::paintCaptionButton(QPainter& painter, CaptionButton button) {
  const QRect r = captionButtonRect(button);
  // A pressed button whose pointer has slid off is drawn raised, though pressedButton_ still holds
  // it.
  const bool down = pressedButton_ == button && pointerOnPressed_;
  painter.fillRect(r, kFace);
  if (down) {
    drawEdge(painter, r, kDarkShadow, kHighlight, kShadow, kLight);
  } else {
    drawEdge(painter, r, kHighlight, kDarkShadow, kLight, kShadow);
  }
  // The glyph moves one pixel down and right together with the sunken edge.
  const QPoint at = r.topLeft() + (down ? QPoint(1, 1) : QPoint(0, 0));
  if (button == CaptionButton::Maximise) {
    // The window keeps its size: the button is shown disabled, engraved.
    drawGlyph(painter, button, at + QPoint(1, 1), kHighlight);
    drawGlyph(painter, button, at, kShadow);
  } else {
    drawGlyph(painter, button, at, Qt::black);
  }
}

void FramedWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  sendFrameMessage({FrameMessage::Size, nullptr, {}, false});
}

void FramedWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  switch (event->type()) {
    case QEvent::ActivationChange:
      // The grabs are given up before the procedure hears of the change. Without a running move
      // the call does nothing.
      if (!isActiveWindow()) endKeyboardMove(true);
      sendFrameMessage({FrameMessage::NcActivate, nullptr, {}, isActiveWindow()});
      break;
    case QEvent::WindowStateChange: {
      const auto* change = static_cast<QWindowStateChangeEvent*>(event);
      // The window has a fixed size, so a return from the minimised state is reported as Size here
      // rather than left to a resize event.
      if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized))
        sendFrameMessage({FrameMessage::Size, nullptr, {}, false});
      break;
    }
    case QEvent::WindowTitleChange:
    case QEvent::WindowIconChange:
      update(nonClientRegion());
      break;
    default:
      break;
  }
}

void FramedWindow::mousePressEvent(QMouseEvent* event) {
  if (keyboardMoving_) {
    // A click ends the move where the window is.
    endKeyboardMove(true);
    return;
  }
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const QPoint at = event->position().toPoint();
  if (const auto button = captionButtonAt(at)) {
    // The press is used up: the disabled button neither sinks nor lets the caption beneath it
    // start a drag.
    if (*button == CaptionButton::Maximise) return;
    pressedButton_ = button;
    pointerOnPressed_ = true;
    repaint(captionButtonRect(*button));
    return;
  }
  if (!windowIcon().isNull() && captionIconRect().contains(at)) {
    // Stored before the menu opens, for eventFilter to compare with the next press on the icon.
    menuOpenedFromIconAt_ = event->timestamp();
    showSystemMenu(systemMenuPlace());
    return;
  }
  if (!captionRect().contains(at)) return;
  // Only a drag moves the window: a click that does not move the pointer
  // beyond the drag distance leaves it where it is.
  pressedOnCaption_ = event->globalPosition().toPoint();
  // The offset keeps the grabbed point under the pointer. A press at (500, 300) on a window at
  // (450, 290) gives (50, 10); with the pointer at (520, 310) the window goes to (470, 300).
  dragOffset_ = *pressedOnCaption_ - frameGeometry().topLeft();
}

void FramedWindow::mouseMoveEvent(QMouseEvent* event) {
  const QPoint global = event->globalPosition().toPoint();
  if (keyboardMoving_) {
    // Moves by the pointer's step since the last event, not to an absolute place, so steps made
    // with the arrow keys are kept. From (100, 100) to (103, 98) the window shifts by (3, -2).
    move(pos() + global - std::exchange(movePointer_, global));
    return;
  }
  if (pressedButton_) {
    // Until the release the moves belong to the pressed button, wherever the pointer is; it is
    // repainted only when the pointer enters or leaves it.
    const bool on = captionButtonRect(*pressedButton_).contains(event->position().toPoint());
    if (on != pointerOnPressed_) {
      pointerOnPressed_ = on;
      repaint(captionButtonRect(*pressedButton_));
    }
    return;
  }
  if (!(event->buttons() & Qt::LeftButton)) {
    // The release went elsewhere: the press is over, and so is any drag.
    pressedOnCaption_.reset();
    dragging_ = false;
    return;
  }
  if (pressedOnCaption_) {
    // The length is the sum of both distances: with a drag distance of 10, a shift of 6 and 3
    // stays a click and one of 6 and 4 starts the move.
    if ((global - *pressedOnCaption_).manhattanLength() < QApplication::startDragDistance()) return;
    // Cleared first, so the desktop is asked once for each press.
    pressedOnCaption_.reset();
    // The desktop moves the window where it can, while the button is down;
    // elsewhere the window follows the pointer itself.
    if (requestSystemMove()) return;
    // Control falls through to the move below, so this event already brings the window up to the
    // pointer.
    dragging_ = true;
  }
  if (dragging_) move(global - dragOffset_);
}

void FramedWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  pressedOnCaption_.reset();
  dragging_ = false;
  if (!pressedButton_) return;
  // The state is cleared before the repaint, which therefore draws the button raised, and before
  // the window is minimised or closed.
  const CaptionButton button = *std::exchange(pressedButton_, std::nullopt);
  // The exchange stands on the left of && so that the flag is cleared in every case; on the right
  // it could be skipped.
  const bool act = std::exchange(pointerOnPressed_, false) &&
                   captionButtonRect(button).contains(event->position().toPoint());
  repaint(captionButtonRect(button));
  if (!act) return;
  if (button == CaptionButton::Minimise) showMinimized();
  if (button == CaptionButton::Close) close();
}

void FramedWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  // Without an icon this area is ordinary caption, and the double-click goes on as a press.
  if (event->button() == Qt::LeftButton && !windowIcon().isNull() &&
      captionIconRect().contains(event->position().toPoint())) {
    systemMenu_->hide();
    close();
    return;
  }
  // Any other double-click is a second press.
  mousePressEvent(event);
}

void FramedWindow::contextMenuEvent(QContextMenuEvent* event) {
  // A request from the keyboard is ignored here, as is one outside the caption.
  if (event->reason() != QContextMenuEvent::Mouse || !captionRect().contains(event->pos())) return event->ignore();
  showSystemMenu(event->globalPos());
}

bool FramedWindow::eventFilter(QObject* watched, QEvent* event) {
  // A press on the icon while the menu is open closes the menu and does not
  // open it again; when it comes within a double-click of the press that
  // opened the menu, it closes the window.
  if (watched == systemMenu_ && event->type() == QEvent::MouseButtonPress) {
    const auto* press = static_cast<QMouseEvent*>(event);
    const QPoint global = press->globalPosition().toPoint();
    // The event's position is relative to the menu, so the screen point is mapped back to the
    // window before it is compared with the icon.
    if (!systemMenu_->rect().contains(press->position().toPoint()) && !windowIcon().isNull() &&
        captionIconRect().contains(mapFromGlobal(global))) {
      // Keeps Qt from sending the closing press on to the window, where mousePressEvent would open
      // the menu again.
      systemMenu_->setAttribute(Qt::WA_NoMouseReplay);
      // The times are unsigned, so the order is checked before subtracting. With an interval of
      // 400 ms and a menu opened at 1000, a press at 1300 closes the window and one at 1500 only
      // the menu.
      if (press->button() == Qt::LeftButton && menuOpenedFromIconAt_ && press->timestamp() >= *menuOpenedFromIconAt_ &&
          press->timestamp() - *menuOpenedFromIconAt_ < static_cast<quint64>(QApplication::doubleClickInterval()))
        QTimer::singleShot(0, this, &QWidget::close);
      menuOpenedFromIconAt_.reset();
    }
  }
  return QWidget::eventFilter(watched, event);
}

void FramedWindow::keyPressEvent(QKeyEvent* event) {
  // During a move the other keys are swallowed, so they do not reach the base class.
  if (!keyboardMoving_) return QWidget::keyPressEvent(event);
  switch (event->key()) {
    case Qt::Key_Left:
      move(pos() + QPoint(-kKeyboardMoveStep, 0));
      break;
    case Qt::Key_Right:
      move(pos() + QPoint(kKeyboardMoveStep, 0));
      break;
    case Qt::Key_Up:
      move(pos() + QPoint(0, -kKeyboardMoveStep));
      break;
    case Qt::Key_Down:
      move(pos() + QPoint(0, kKeyboardMoveStep));
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      endKeyboardMove(true);
      break;
    case Qt::Key_Escape:
      endKeyboardMove(false);
      break;
    default:
      break;
  }
}

// Before the native window exists there is no handle, and the answer is false.
bool FramedWindow::requestSystemMove() { return windowHandle() && windowHandle()->startSystemMove(); }

void FramedWindow::startKeyboardMove() {
  if (keyboardMoving_ || !isVisible() || isMinimized()) return;
  keyboardMoving_ = true;
  // A press still pending is dropped, so that it cannot turn into a drag after the move.
  pressedOnCaption_.reset();
  dragging_ = false;
  moveOrigin_ = pos();
  movePointer_ = QCursor::pos();
  // The window follows the pointer with no button held.
  trackedBeforeMove_ = hasMouseTracking();
  setMouseTracking(true);
  grabMouse(Qt::SizeAllCursor);
  grabKeyboard();
}

void FramedWindow::endKeyboardMove(bool keep) {
  if (!keyboardMoving_) return;
  // Cleared before the grabs are released and the window is put back, so a nested call returns at
  // once.
  keyboardMoving_ = false;
  releaseMouse();
  releaseKeyboard();
  setMouseTracking(trackedBeforeMove_);
  if (!keep) move(moveOrigin_);
}

}  // namespace sunrise::shell
