// The framed window's caption under the pointer and the keyboard: its
// window menu, the moves it starts, and dragging.
#include "shell/framed_window.h"

#include "shell/form1.h"
#include "shell/system_menu.h"

#include "fake_services.h"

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

using Item = SystemMenu::Item;

// A framed window that counts its closings and the moves it asks the
// desktop for, and answers those as a desktop that can or cannot move it.
class Window : public FramedWindow {
 public:
  // The red icon gives the caption something to draw and click. The field is a child of client(),
  // so its position counts from the client area and Qt deletes it with the window; the raw pointer
  // must not be used once the window is replaced.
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
  // Read at the moment a drag asks for its move, so a test sets it before sending the pointer
  // events.
  bool desktopMoves = false;
  QLineEdit* field;

 protected:
  // Accepting lets Qt hide the window. The count tells a real closing from a window that was
  // merely hidden or minimised.
  void closeEvent(QCloseEvent* event) override {
    ++closings;
    event->accept();
  }
  // Counts the request even when the answer is false, so a drag the window then carries out by
  // hand still shows one request.
  bool requestSystemMove() override {
    ++systemMoves;
    return desktopMoves;
  }
};

// A failed ASSERT returns from this helper alone; the calling test goes on and fails at its own
// checks. Activating one window also takes the activation from another, which the caption test
// uses.
void activate(QWidget& window) {
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Null both when no popup is open and when the open popup is not a menu, so a comparison with
// nullptr covers the two cases.
QMenu* openPopup() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// Each test starts with a fresh, active window. Some tests put a new Window in its place halfway,
// so the helpers look it up through the pointer on every call and keep no menu or rectangle
// between calls.
class FramedWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { activate(*window); }
  // A test that stops at a failed ASSERT can leave its menu open. An open popup takes the input of
  // the whole application, so it is hidden before the next test.
  void TearDown() override {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->hide();
  }

  SystemMenu* menu() const { return window->systemMenu(); }
  QPoint iconCentre() const { return window->captionIconRect().center(); }
  // Chooses the item with a click, as the user does.
  void choose(Item item) {
    ASSERT_EQ(openPopup(), menu()) << "the menu is not open";
    // The action's rectangle is in the menu's own coordinates, so the click goes to the menu and
    // not to the window.
    QTest::mouseClick(menu(), Qt::LeftButton, {}, menu()->actionGeometry(menu()->action(item)).center());
    QCoreApplication::processEvents();
  }
  // A click of its own, never the second of a double-click.
  void openFromIcon() {
    // The delay before the click is twice the double-click time, which keeps Qt from pairing this
    // press with a click made just before it.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, iconCentre(), 2 * QApplication::doubleClickInterval());
    ASSERT_EQ(openPopup(), menu());
  }
  // A press on the icon and its release, stamped at this time of the
  // events' clock (milliseconds), then a press at that time plus after on
  // the icon while the menu is open. The time between them is the events'
  // own, whatever time the test takes in between.
  void clickTheIconTwice(quint64 at, quint64 after) {
    // Taken once as a screen point, because the first press goes to the window and the second to
    // the menu, and each needs the same place in its own coordinates.
    const QPoint global = window->mapToGlobal(iconCentre());
    QMouseEvent press(QEvent::MouseButtonPress, iconCentre(), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    press.setTimestamp(at);
    QApplication::sendEvent(window.get(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, iconCentre(), global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    release.setTimestamp(at + 1);
    QApplication::sendEvent(window.get(), &release);
    ASSERT_EQ(openPopup(), menu());
    // While a popup is open Qt hands it the presses made elsewhere too, so the second press is
    // sent to the menu, at the icon's place in the menu's coordinates.
    const QPoint onMenu = menu()->mapFromGlobal(global);
    QMouseEvent second(QEvent::MouseButtonPress, onMenu, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // With at = 1000000 and after = 100 the press is stamped 1000000, the release 1000001 and this
    // press 1000100, which is 100 ms from press to press.
    second.setTimestamp(at + after);
    QApplication::sendEvent(menu(), &second);
    // Runs the event loop briefly, so that a closing or a reopening put off until later has
    // happened before the caller looks.
    QTest::qWait(10);
  }
  // A pointer event at a point of the screen, with the buttons held after it.
  void mouse(QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held) {
    // Worked out anew for each event: once a drag has moved the window, the same screen point has
    // another local position.
    const QPoint local = window->mapFromGlobal(global);
    QMouseEvent event(type, local, global, button, held, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &event);
  }

  std::unique_ptr<Window> window = std::make_unique<Window>();
  // A second top-level window, there to take the activation away from the first.
  std::unique_ptr<QWidget> other = std::make_unique<QWidget>();
};

TEST_F(FramedWindowTest, MenuHasTheItemsOfAFixedSizeWindow) {
  const struct {
    Item item;
    const char* text;
    bool enabled;
  } items[] = {
      {Item::Restore, "Восстановить", false}, {Item::Move, "Переместить", true},
      {Item::Size, "Размер", false},          {Item::Minimise, "Свернуть", true},
      {Item::Maximise, "Развернуть", false},  {Item::Close, "Закрыть", true},
  };
  openFromIcon();
  std::vector<QString> shown;
  for (QAction* a : menu()->actions())
    if (!a->isSeparator()) shown.push_back(a->text());
  // Must hold before the loop below, which indexes shown by the positions of items.
  ASSERT_EQ(shown.size(), std::size(items));
  for (std::size_t i = 0; i < std::size(items); ++i) {
    // Each item is checked in two ways: the text by its place in the menu, separators left out,
    // and the enabled state through the lookup by Item.
    QAction* a = menu()->action(items[i].item);
    EXPECT_EQ(shown[i], QString::fromUtf8(items[i].text)) << "in its place";
    EXPECT_EQ(a->isEnabled(), items[i].enabled) << items[i].text;
  }
  QAction* close = menu()->action(Item::Close);
  EXPECT_EQ(close->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Alt+F4"));
  EXPECT_TRUE(close->isShortcutVisibleInContextMenu());
  // The separator stands directly before Close. Close must not be the first action, or the index
  // would be -1.
  EXPECT_TRUE(menu()->actions().at(menu()->actions().indexOf(close) - 1)->isSeparator());

  // Restore offers itself only to a minimised or maximised window.
  const struct {
    Qt::WindowStates state;
    bool restore, minimise;
  } states[] = {{Qt::WindowNoState, false, true},
                {Qt::WindowMinimized, true, false},
                {Qt::WindowMaximized, true, true},
                {Qt::WindowMinimized | Qt::WindowMaximized, true, false}};
  for (const auto& s : states) {
    // Called with the state alone, so the window itself need not change. When both flags are set
    // the minimised one decides: Restore is offered and Minimise is not.
    menu()->enableFor(s.state);
    EXPECT_EQ(menu()->action(Item::Restore)->isEnabled(), s.restore) << s.state;
    EXPECT_EQ(menu()->action(Item::Minimise)->isEnabled(), s.minimise) << s.state;
  }
}

TEST_F(FramedWindowTest, MenuOpensFromTheIconTheCaptionAndAltSpace) {
  // The corner expected for the icon and for Alt+Space alike. It is mapped to the screen once,
  // since no case here moves the window.
  const QPoint underIcon = window->mapToGlobal(QPoint(4, 23));
  const QPoint onTitle(150, 12), onClose = window->captionButtonRect(FramedWindow::CaptionButton::Close).center();
  const struct {
    const char* name;
    std::function<void()> act;
    bool opens;
    QPoint at;               // where the menu's corner is
    bool highlightsMove;     // from the keyboard, the first item to choose
  } cases[] = {
      {"click on the icon", [&] { QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, iconCentre()); },
       true, underIcon, false},
      {"right-click on the title",
       [&] { QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, onTitle); }, true,
       window->mapToGlobal(onTitle), false},
      {"right-click on a caption button",
       [&] { QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, onClose); }, true,
       window->mapToGlobal(onClose), false},
      {"Alt+Space in a field",
       [&] {
         // With the focus in the field the key goes there first, which is what the check for an
         // untyped space further down relies on.
         window->field->setFocus();
         QTest::keyClick(window->field, Qt::Key_Space, Qt::AltModifier);
       },
       true, underIcon, true},
      {"Alt+Space on the window", [&] { QTest::keyClick(window.get(), Qt::Key_Space, Qt::AltModifier); }, true,
       underIcon, true},
      {"click on the title", [&] { QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, onTitle); },
       false, {}, false},
      {"right-click in the client area",
       [&] { QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, QPoint(200, 150)); }, false, {},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    QCoreApplication::processEvents();
    if (!c.opens) {
      EXPECT_EQ(openPopup(), nullptr);
      continue;
    }
    ASSERT_EQ(openPopup(), menu());
    EXPECT_EQ(menu()->pos(), c.at);
    // Compares two truths, so it also fails when a menu opened with the mouse highlights Move, not
    // just when the keyboard one does not.
    EXPECT_EQ(menu()->activeAction() == menu()->action(Item::Move), c.highlightsMove);
    // The next case must start without a popup, or its click would go to this menu.
    menu()->hide();
    EXPECT_TRUE(window->field->text().isEmpty()) << "no space typed";
    EXPECT_TRUE(window->isVisible());
  }
}

TEST_F(FramedWindowTest, MinimiseAndCloseFromTheMenu) {
  openFromIcon();
  choose(Item::Minimise);
  EXPECT_TRUE(window->isMinimized());
  EXPECT_EQ(window->closings, 0);

  // The window is brought back from its minimised state first, because the next step needs it
  // active and its caption on the screen.
  window->showNormal();
  activate(*window);
  QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, QPoint(150, 12));
  choose(Item::Close);
  EXPECT_EQ(window->closings, 1) << "through the window's closing";
  EXPECT_FALSE(window->isVisible());
}

TEST_F(FramedWindowTest, AltF4ClosesFromAField) {
  window->field->setFocus();
  QTest::keyClick(window->field, Qt::Key_F4, Qt::AltModifier);
  // Exactly one closing: the key passes through the field and must not be handled a second time by
  // the window.
  EXPECT_EQ(window->closings, 1);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(FramedWindowTest, DoubleClickOnTheIconClosesAndASlowSecondClickOnlyClosesTheMenu) {
  // The second press of a double-click reaches the open menu first.
  clickTheIconTwice(1000000, 100);
  EXPECT_EQ(openPopup(), nullptr);
  EXPECT_EQ(window->closings, 1);

  // Without the menu in between, the double-click itself closes.
  window = std::make_unique<Window>();
  activate(*window);
  QTest::mouseDClick(window.get(), Qt::LeftButton, {}, iconCentre());
  QTest::mouseRelease(window.get(), Qt::LeftButton, {}, iconCentre());
  EXPECT_EQ(window->closings, 1);

  // A second click after the double-click time closes the menu, and the
  // window stays without reopening it.
  window = std::make_unique<Window>();
  activate(*window);
  // The gap lies in the time stamps and is not waited for: with an interval of 400 ms the second
  // press is stamped 2000450. The start at 2000000 also lies far beyond the stamps of the first
  // pair.
  clickTheIconTwice(2000000, QApplication::doubleClickInterval() + 50);
  EXPECT_EQ(openPopup(), nullptr);
  EXPECT_EQ(window->closings, 0);
  EXPECT_TRUE(window->isVisible());
}

TEST_F(FramedWindowTest, MoveFromTheMenuFollowsTheKeysAndThePointer) {
  const int step = FramedWindow::kKeyboardMoveStep;
  // The loop sends the pointer's move before the keys, and the two add up: the pointer by (30, 40)
  // and then Left give (30 - step, 40). Enter and a click keep the new place, while Escape after
  // Left and Up goes back to the start, hence an expected shift of zero.
  const struct {
    const char* name;
    std::vector<Qt::Key> keys;
    QPoint pointerBy;  // the pointer moves by this, with no button held
    bool click;        // ends with a click instead of the last key
    QPoint movedBy;
  } cases[] = {
      {"arrows, then Enter", {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}, {}, false,
       {2 * step, step}},
      {"arrows, then Escape", {Qt::Key_Left, Qt::Key_Up, Qt::Key_Escape}, {}, false, {}},
      {"pointer, then a click", {}, {25, -5}, true, {25, -5}},
      {"an arrow and the pointer, then Enter", {Qt::Key_Left, Qt::Key_Enter}, {30, 40}, false, {30 - step, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window = std::make_unique<Window>();
    activate(*window);
    const QPoint start = window->pos();
    const QPoint pointer = window->mapToGlobal(QPoint(100, 100));
    // Puts the cursor at a known point before the move begins. The later pointer events are
    // offsets from it, so one at pointer + (25, -5) must shift the window by just (25, -5).
    QCursor::setPos(pointer);
    openFromIcon();
    choose(Item::Move);
    ASSERT_TRUE(window->keyboardMoving());
    // During the move the window holds both grabs, so keys and pointer reach it wherever the
    // pointer is. Every ending has to give both back, as checked after the move, or other widgets
    // would get no input.
    EXPECT_EQ(QWidget::mouseGrabber(), window.get());
    EXPECT_EQ(QWidget::keyboardGrabber(), window.get());
    // A zero offset counts as null, so the cases with keys alone send no pointer event.
    if (!c.pointerBy.isNull()) mouse(QEvent::MouseMove, pointer + c.pointerBy, Qt::NoButton, Qt::NoButton);
    for (Qt::Key key : c.keys) QTest::keyClick(window.get(), key);
    if (c.click) {
      // Pressed where the pointer already is, so the click ends the move without adding to it.
      mouse(QEvent::MouseButtonPress, pointer + c.pointerBy, Qt::LeftButton, Qt::LeftButton);
      mouse(QEvent::MouseButtonRelease, pointer + c.pointerBy, Qt::LeftButton, Qt::NoButton);
    }
    EXPECT_FALSE(window->keyboardMoving());
    EXPECT_EQ(window->pos(), start + c.movedBy);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    // Over: the pointer moves alone again.
    mouse(QEvent::MouseMove, pointer + QPoint(60, 60), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(window->pos(), start + c.movedBy);
  }
}

TEST_F(FramedWindowTest, OnlyADragBeyondTheDragDistanceMovesTheWindow) {
  // The threshold belongs to the move: with a distance of 10, an offset of 9 is still a click and
  // 10 starts a drag. The case that drags by (20, 0) needs this to be at most 20.
  const int d = QApplication::startDragDistance();
  struct Step {
    QEvent::Type type;
    QPoint by;  // the pointer's offset from the press
    Qt::MouseButtons held;
  };
  const Step release{QEvent::MouseButtonRelease, {}, Qt::NoButton};
  // Offsets count from the press and do not add up: by hand, (0, d) and then (40, 30) end at (40,
  // 30). One request is expected there, since the desktop is asked once and refuses. In the last
  // case the move to (50, 50) comes with no button held, which ends the drag, so the window stays
  // at (20, 0).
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
    // A screen point on the title, fixed before anything moves, so the steps keep their meaning
    // while the window follows the pointer.
    const QPoint press = window->mapToGlobal(QPoint(150, 12));
    mouse(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    // A move event names no button of its own and tells what is down through held; a release names
    // the left button.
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
  // desktopMoves is false here, so the window carries out this drag itself, and the release must
  // leave its activation and colour as they were.
  mouse(QEvent::MouseMove, press + QPoint(30, 20), Qt::LeftButton, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, press + QPoint(30, 20), Qt::LeftButton, Qt::NoButton);
  EXPECT_TRUE(window->isActiveWindow());
  EXPECT_EQ(captionAt(*window), captionColour(true));

  activate(*other);
  // grab() paints the widget into a picture of its own, so the colour can be read even if the
  // other window covers this one.
  EXPECT_EQ(captionAt(*window), captionColour(false));
  activate(*window);
  EXPECT_EQ(captionAt(*window), captionColour(true));
}

// "Закрыть" of the main window's menu runs its closing order: the About box
// closes first, and the program is not ended from here.
TEST(MainWindowMenu, CloseRunsTheClosingOrder) {
  // Declared before the form, so it is destroyed after it and the form's reference stays good to
  // the end.
  FakeServices services;
  Form1 form(services);
  activate(form);
  QTest::mouseClick(form.findChild<QWidget*>(QStringLiteral("Image3")), Qt::LeftButton);
  ASSERT_NE(form.aboutBox(), nullptr);
  // The form is made active again after the About box has opened, so that the right-click finds it
  // in front with the box still there.
  activate(form);
  QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, QPoint(150, 12));
  QMenu* menu = openPopup();
  // Also rules out null before the menu is used in the click below.
  ASSERT_EQ(menu, form.systemMenu());
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(form.systemMenu()->action(Item::Close)).center());
  EXPECT_FALSE(form.isVisible());
  // The box must be gone and not just hidden, as aboutBox() returns null again.
  EXPECT_EQ(form.aboutBox(), nullptr);
  EXPECT_EQ(services.endProgramCalls, 0);
}

}  // namespace
}  // namespace sunrise::shell
