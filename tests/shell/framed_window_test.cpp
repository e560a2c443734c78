// The framed window's caption under the pointer: dragging.
#include "shell/framed_window.h"


#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <memory>
#include <vector>

namespace sunrise::shell {
namespace {

// A framed window that counts its closings and the moves it asks the
// desktop for, and answers those as a desktop that can or cannot move it.
class Window : public FramedWindow {
 public:
  Window() : FramedWindow(QSize(400, 200)) {
    setWindowTitle(QStringLiteral("Окно"));
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    setWindowIcon(QIcon(icon));
    field = new QLineEdit(client());
    field->setGeometry(10, 10, 100, 22);
  }

  int closings = 0;
  int systemMoves = 0;
  bool desktopMoves = false;
  QLineEdit* field;

 protected:
  void closeEvent(QCloseEvent* event) override {
    ++closings;
    event->accept();
  }
  bool requestSystemMove() override {
    ++systemMoves;
    return desktopMoves;
  }
};

void activate(QWidget& window) {
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

QMenu* openPopup() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

class FramedWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { activate(*window); }
  void TearDown() override {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->hide();
  }

  // A pointer event at a point of the screen, with the buttons held after it.
  void mouse(QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held) {
    const QPoint local = window->mapFromGlobal(global);
    QMouseEvent event(type, local, global, button, held, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &event);
  }

  std::unique_ptr<Window> window = std::make_unique<Window>();
  std::unique_ptr<QWidget> other = std::make_unique<QWidget>();
};

TEST_F(FramedWindowTest, OnlyADragBeyondTheDragDistanceMovesTheWindow) {
  const int d = QApplication::startDragDistance();
  struct Step {
    QEvent::Type type;
    QPoint by;  // the pointer's offset from the press
    Qt::MouseButtons held;
  };
  const Step release{QEvent::MouseButtonRelease, {}, Qt::NoButton};
  const struct {
    const char* name;
    bool desktopMoves;
    std::vector<Step> steps;
    int systemMoves;
    QPoint movedBy;
  } cases[] = {
      {"a click", true, {{QEvent::MouseButtonRelease, {}, Qt::NoButton}}, 0, {}},
      {"a click, then the pointer moves", false,
       {release, {QEvent::MouseMove, {40, 30}, Qt::NoButton}}, 0, {}},
      {"a move within the drag distance", false,
       {{QEvent::MouseMove, {d - 1, 0}, Qt::LeftButton},
        {QEvent::MouseButtonRelease, {d - 1, 0}, Qt::NoButton},
        {QEvent::MouseMove, {40, 30}, Qt::NoButton}},
       0, {}},
      {"a drag the desktop takes", true,
       {{QEvent::MouseMove, {d, 0}, Qt::LeftButton}, {QEvent::MouseMove, {40, 30}, Qt::LeftButton}}, 1, {}},
      {"a drag by hand", false,
       {{QEvent::MouseMove, {0, d}, Qt::LeftButton},
        {QEvent::MouseMove, {40, 30}, Qt::LeftButton},
        {QEvent::MouseButtonRelease, {40, 30}, Qt::NoButton},
        {QEvent::MouseMove, {90, 90}, Qt::NoButton}},
       1, {40, 30}},
      {"a drag whose release went elsewhere", false,
       {{QEvent::MouseMove, {20, 0}, Qt::LeftButton},
        {QEvent::MouseMove, {50, 50}, Qt::NoButton},
        {QEvent::MouseMove, {90, 90}, Qt::NoButton}},
       1, {20, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window = std::make_unique<Window>();
    window->desktopMoves = c.desktopMoves;
    activate(*window);
    const QPoint start = window->pos();
    const QPoint press = window->mapToGlobal(QPoint(150, 12));
    mouse(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    for (const Step& s : c.steps)
      mouse(s.type, press + s.by, s.type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, s.held);
    EXPECT_EQ(window->systemMoves, c.systemMoves);
    EXPECT_EQ(window->pos(), start + c.movedBy);
    EXPECT_EQ(openPopup(), nullptr);
  }
}

// The caption's colour, in the middle of the title's band.
QColor captionAt(QWidget& window) { return window.grab().toImage().pixelColor(300, 6); }

TEST_F(FramedWindowTest, CaptionFollowsTheActivationAfterADrag) {
  const QPoint press = window->mapToGlobal(QPoint(150, 12));
  mouse(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
  mouse(QEvent::MouseMove, press + QPoint(30, 20), Qt::LeftButton, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, press + QPoint(30, 20), Qt::LeftButton, Qt::NoButton);
  EXPECT_TRUE(window->isActiveWindow());
  EXPECT_EQ(captionAt(*window), captionColour(true));

  activate(*other);
  EXPECT_EQ(captionAt(*window), captionColour(false));
  activate(*window);
  EXPECT_EQ(captionAt(*window), captionColour(true));
}

}  // namespace
}  // namespace sunrise::shell
