// The framed window's caption under the pointer and the keyboard: its
// window menu, the moves it starts, and dragging.
#include "shell/framed_window.h"

#include "shell/form1.h"
#include "shell/keyboard_move.h"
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

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace sunrise::shell {
namespace {

using Item = SystemMenu::Item;

// A framed window that counts its closings and the moves it asks the
// desktop for, and answers those as a desktop that can or cannot move it.
class Window : public FramedWindow {
 public:
  // The points the tests click, such as (150, 12) on the title and (200, 150) in the client area,
  // are window coordinates that count on this size.
  Window() : FramedWindow(QSize(400, 200)) {
    setWindowTitle(QStringLiteral("Окно"));
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    setWindowIcon(QIcon(icon));
    // The client widget is the field's parent and deletes it, so the raw pointer is good only
    // while that widget lives.
    field = new QLineEdit(client());
    field->setGeometry(10, 10, 100, 22);
  }

  int closings = 0;
  int systemMoves = 0;
  bool desktopMoves = false;
  QLineEdit* field;

 protected:
  void closeEvent(QCloseEvent* event) override {
    // Accepting the event lets the close go on and hide the window, so tests check both this count
    // and isVisible().
    ++closings;
    event->accept();
  }
  bool requestSystemMove() override {
    // Counted even when the answer is no: a drag the window then carries out by hand still shows
    // one request.
    ++systemMoves;
    return desktopMoves;
  }
};

// The assertion returns only from this function, so a test that calls it goes on after a failure.
// In SetUp a fatal failure keeps the test body from running.
void activate(QWidget& window) {
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Null when no popup is open, and also when the open popup is not a QMenu.
QMenu* openPopup() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

class FramedWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { activate(*window); }
  // A popup belongs to the whole application, so one left open would still be there for the next
  // test. It is hidden here, while the window still exists.
  void TearDown() override {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->hide();
  }

  SystemMenu* menu() const { return window->systemMenu(); }
  QPoint iconCentre() const { return window->captionIconRect().center(); }
  // Chooses the item with a click, as the user does.
  void choose(Item item) {
    ASSERT_EQ(openPopup(), menu()) << "the menu is not open";
    // actionGeometry() is in the menu's own coordinates, which is why the click goes to the menu
    // and not to the window.
    QTest::mouseClick(menu(), Qt::LeftButton, {}, menu()->actionGeometry(menu()->action(item)).center());
    QCoreApplication::processEvents();
  }
  // A click of its own, never the second of a double-click.
  void openFromIcon() {
    // The last argument is a delay before the click. A test that opens the menu twice clicks the
    // same point again, and without the delay the two clicks could pair up as a double-click.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, iconCentre(), 2 * QApplication::doubleClickInterval());
    ASSERT_EQ(openPopup(), menu());
  }
  // A pointer event at a point of the screen, with the buttons held after it.
  void mouse(QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held) {
    // Worked out anew for each event, because the window may have moved since the last one while
    // the pointer's place is given on the screen.
    const QPoint local = window->mapFromGlobal(global);
    QMouseEvent event(type, local, global, button, held, Qt::NoModifier);
    // Delivered at once and straight to the window, so the effect can be checked as soon as this
    // returns.
    QApplication::sendEvent(window.get(), &event);
  }

  std::unique_ptr<Window> window = std::make_unique<Window>();
  // Stays hidden until a test activates it to take the activation away from the window.
  std::unique_ptr<QWidget> other = std::make_unique<QWidget>();
};

TEST_F(FramedWindowTest, MenuHasTheItemsOfAFixedSizeWindow) {
  // In the order the menu must show them; the loop below compares by position as well as by item.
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
  // Separators are left out so that the positions line up with the table.
  for (QAction* a : menu()->actions())
    if (!a->isSeparator()) shown.push_back(a->text());
  // Fatal on purpose: the loop below indexes the shown texts by the table's size.
  ASSERT_EQ(shown.size(), std::size(items));
  for (std::size_t i = 0; i < std::size(items); ++i) {
    QAction* a = menu()->action(items[i].item);
    EXPECT_EQ(shown[i], QString::fromUtf8(items[i].text)) << "in its place";
    EXPECT_EQ(a->isEnabled(), items[i].enabled) << items[i].text;
  }
  QAction* close = menu()->action(Item::Close);
  EXPECT_EQ(close->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Alt+F4"));
  EXPECT_TRUE(close->isShortcutVisibleInContextMenu());
  // The list above skipped the separators, so the one just before Close is checked by itself.
  EXPECT_TRUE(menu()->actions().at(menu()->actions().indexOf(close) - 1)->isSeparator());

  // Restore offers itself only to a minimised or maximised window.
  const struct {
    Qt::WindowStates state;
    bool restore, minimise;
  } states[] = {{Qt::WindowNoState, false, true},
                {Qt::WindowMinimized, true, false},
                {Qt::WindowMaximized, true, true},
                {Qt::WindowMinimized | Qt::WindowMaximized, true, false}};
  // The states are handed to the menu directly, so the window need not really be minimised or
  // maximised. With both flags set the minimised one decides: Restore is on and Minimise is off.
  for (const auto& s : states) {
    menu()->enableFor(s.state);
    EXPECT_EQ(menu()->action(Item::Restore)->isEnabled(), s.restore) << s.state;
    EXPECT_EQ(menu()->action(Item::Minimise)->isEnabled(), s.minimise) << s.state;
  }
}

// One way of opening the menu, or of not opening it: what the user does
// to the window (a fixture), whether the menu opens and where its corner
// is then, in window coordinates.
struct OpeningCase {
  const char* name;
  // The icon's centre is passed in because the cases are built without a window to ask.
  std::function<void(Window&, QPoint icon)> act;
  // When false, the two fields below are not looked at.
  bool opens;
  QPoint at;             // where the menu's corner is
  bool highlightsMove;   // from the keyboard, the first item to choose
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its messages
// instead of the object's bytes.
void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.name; }

class MenuOpening : public FramedWindowTest, public ::testing::WithParamInterface<OpeningCase> {};

// Window coordinates. A right click opens the menu at the click itself, while the icon and the
// keyboard open it at kUnderIcon wherever the pointer is.
const QPoint kUnderIcon(4, 23), kOnTitle(150, 12), kOnClose(394, 11), kInClient(200, 150);

INSTANTIATE_TEST_SUITE_P(
    Ways, MenuOpening,
    ::testing::Values(
        OpeningCase{"ClickOnTheIcon",
                    [](Window& w, QPoint icon) { QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, icon); },
                    true, kUnderIcon, false},
        OpeningCase{"RightClickOnTheTitle",
                    [](Window& w, QPoint) { QTest::mouseClick(w.windowHandle(), Qt::RightButton, {}, kOnTitle); },
                    true, kOnTitle, false},
        OpeningCase{"RightClickOnACaptionButton",
                    [](Window& w, QPoint) { QTest::mouseClick(w.windowHandle(), Qt::RightButton, {}, kOnClose); },
                    true, kOnClose, false},
        OpeningCase{"AltSpaceInAField",
                    [](Window& w, QPoint) {
                      // With the focus here the key reaches the line edit first, which could take
                      // it as a typed space; the test checks that the field stays empty.
                      w.field->setFocus();
                      QTest::keyClick(w.field, Qt::Key_Space, Qt::AltModifier);
                    },
                    true, kUnderIcon, true},
        OpeningCase{"AltSpaceOnTheWindow",
                    [](Window& w, QPoint) { QTest::keyClick(&w, Qt::Key_Space, Qt::AltModifier); }, true,
                    kUnderIcon, true},
        OpeningCase{"ClickOnTheTitle",
                    [](Window& w, QPoint) { QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, kOnTitle); },
                    false, {}, false},
        OpeningCase{"RightClickInTheClientArea",
                    [](Window& w, QPoint) { QTest::mouseClick(w.windowHandle(), Qt::RightButton, {}, kInClient); },
                    false, {}, false}),
    [](const ::testing::TestParamInfo<OpeningCase>& param) { return std::string(param.param.name); });

TEST_P(MenuOpening, OpensWhereTheDesktopsMenuWould) {
  const OpeningCase& c = GetParam();
  // Guards the case's meaning: if the caption's layout changed, the click could miss the button
  // and the case would test some other spot.
  ASSERT_TRUE(window->captionButtonRect(FramedWindow::CaptionButton::Close).contains(kOnClose));
  c.act(*window, iconCentre());
  QCoreApplication::processEvents();
  if (!c.opens) {
    EXPECT_EQ(openPopup(), nullptr);
    return;
  }
  ASSERT_EQ(openPopup(), menu());
  // The menu is a window of its own, so its position is on the screen and the expected corner has
  // to be mapped there.
  EXPECT_EQ(menu()->pos(), window->mapToGlobal(c.at));
  // Compares two truths: Move is highlighted exactly when the menu was opened from the keyboard.
  // After a mouse opening it is enough that Move is not the active item.
  EXPECT_EQ(menu()->activeAction() == menu()->action(Item::Move), c.highlightsMove);
  menu()->hide();
  EXPECT_TRUE(window->field->text().isEmpty()) << "no space typed";
  EXPECT_TRUE(window->isVisible());
}

TEST_F(FramedWindowTest, MinimiseAndCloseFromTheMenu) {
  openFromIcon();
  choose(Item::Minimise);
  EXPECT_TRUE(window->isMinimized());
  EXPECT_EQ(window->closings, 0);

  // The window is still minimised from the first half; it has to be shown and active again before
  // the caption can be clicked.
  window->showNormal();
  activate(*window);
  QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, QPoint(150, 12));
  choose(Item::Close);
  // The count shows that Close went through closeEvent() and did not merely hide the window.
  EXPECT_EQ(window->closings, 1) << "through the window's closing";
  EXPECT_FALSE(window->isVisible());
}

TEST_F(FramedWindowTest, AltF4ClosesFromAField) {
  window->field->setFocus();
  // Sent to the field and not to the window, so the shortcut has to work while a child has the
  // focus.
  QTest::keyClick(window->field, Qt::Key_F4, Qt::AltModifier);
  EXPECT_EQ(window->closings, 1);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(FramedWindowTest, DoubleClickOnTheIconCloses) {
  // These events go straight to the window, so this covers a double-click the window itself
  // receives. SecondPressOnTheIcon covers the one whose second press lands on the open menu.
  QTest::mouseDClick(window.get(), Qt::LeftButton, {}, iconCentre());
  QTest::mouseRelease(window.get(), Qt::LeftButton, {}, iconCentre());
  EXPECT_EQ(window->closings, 1);
  EXPECT_FALSE(window->isVisible());
}

// The first click on the icon opens the menu, so the second press of a
// double-click reaches the open menu: within the double-click time (by the
// events' times) it closes the window, later it only closes the menu, and
// the menu does not open again.
class SecondPressOnTheIcon : public FramedWindowTest, public ::testing::WithParamInterface<int> {
 protected:
  // A press on the icon at an event time, sent where the pointer's events go.
  void pressOnTheIcon(QWidget* target, quint64 at) {
    // One point of the screen for both presses; only the widget that receives it, and so the local
    // position, differs.
    const QPoint global = window->mapToGlobal(iconCentre());
    QMouseEvent press(QEvent::MouseButtonPress, target->mapFromGlobal(global), global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The gap is set in the events' own times, so the test need not wait for it and does not
    // depend on the machine's speed.
    press.setTimestamp(at);
    QApplication::sendEvent(target, &press);
  }
};

// Milliseconds from the end of the double-click time to the second press.
INSTANTIATE_TEST_SUITE_P(FromTheDoubleClickTime, SecondPressOnTheIcon, ::testing::Values(-300, -1, 0, 50));

TEST_P(SecondPressOnTheIcon, ClosesTheWindowOnlyWithinADoubleClick) {
  // With an interval of 400 ms, for example, the gaps are 100, 399, 400 and 450 ms; the first two
  // close the window. A gap of exactly the interval is already too late.
  const int gap = QApplication::doubleClickInterval() + GetParam();
  // The offset of -300 needs an interval above 300 ms. A negative gap would wrap round when cast
  // to the unsigned event time.
  ASSERT_GT(gap, 0);
  const bool closes = GetParam() < 0;
  constexpr quint64 kFirst = 100000;
  pressOnTheIcon(window.get(), kFirst);
  ASSERT_EQ(openPopup(), menu());
  pressOnTheIcon(menu(), kFirst + static_cast<quint64>(gap));
  QCoreApplication::processEvents();
  // Holds for every gap: the second press takes the menu away whether or not the window closes
  // with it.
  EXPECT_EQ(openPopup(), nullptr);
  EXPECT_EQ(window->closings, closes ? 1 : 0) << gap << " ms after the first press";
  EXPECT_EQ(window->isVisible(), !closes);
}

constexpr int kStep = KeyboardMove::kStep;

struct MoveCase {
  const char* name;
  std::vector<Qt::Key> keys;
  QPoint pointerBy;  // the pointer moves by this, with no button held
  bool click;        // ends with a click instead of the last key
  // From the position before the move, so it is zero for a move that Escape cancels.
  QPoint movedBy;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MoveFromTheMenu : public FramedWindowTest, public ::testing::WithParamInterface<MoveCase> {};

// Arrows add up by kStep: Right, Right, Down gives (2 * kStep, kStep). The test sends the
// pointer's move before the keys, so in the last case the window goes by (30, 40) and then one
// step left, to (30 - kStep, 40).
INSTANTIATE_TEST_SUITE_P(
    Ways, MoveFromTheMenu,
    ::testing::Values(
        MoveCase{"ArrowsThenEnter", {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}, {}, false,
                 {2 * kStep, kStep}},
        MoveCase{"ArrowsThenEscape", {Qt::Key_Left, Qt::Key_Up, Qt::Key_Escape}, {}, false, {}},
        MoveCase{"PointerThenAClick", {}, {25, -5}, true, {25, -5}},
        MoveCase{"AnArrowAndThePointerThenEnter", {Qt::Key_Left, Qt::Key_Enter}, {30, 40}, false,
                 {30 - kStep, 40}}),
    [](const ::testing::TestParamInfo<MoveCase>& param) { return std::string(param.param.name); });

TEST_P(MoveFromTheMenu, FollowsTheKeysAndThePointer) {
  const MoveCase& c = GetParam();
  const QPoint start = window->pos();
  const QPoint pointer = window->mapToGlobal(QPoint(100, 100));
  // The pointer events below are offsets from this point, so the cursor is put there before the
  // move starts.
  QCursor::setPos(pointer);
  openFromIcon();
  choose(Item::Move);
  ASSERT_TRUE(window->keyboardMove()->active());
  // While the move lasts, both grabs bring the application's mouse and keyboard input to this
  // window. They have to be given back at its end, which is checked below for each way of ending.
  EXPECT_EQ(QWidget::mouseGrabber(), window.get());
  EXPECT_EQ(QWidget::keyboardGrabber(), window.get());
  if (!c.pointerBy.isNull()) mouse(QEvent::MouseMove, pointer + c.pointerBy, Qt::NoButton, Qt::NoButton);
  for (Qt::Key key : c.keys) QTest::keyClick(window.get(), key);
  // The click is at the pointer's last place, so it ends the move without adding to it.
  if (c.click) {
    mouse(QEvent::MouseButtonPress, pointer + c.pointerBy, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, pointer + c.pointerBy, Qt::LeftButton, Qt::NoButton);
  }
  EXPECT_FALSE(window->keyboardMove()->active());
  EXPECT_EQ(window->pos(), start + c.movedBy);
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
  // Over: the pointer moves alone again.
  mouse(QEvent::MouseMove, pointer + QPoint(60, 60), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(window->pos(), start + c.movedBy);
}

// Opening the menu again, or losing the activation, ends a move where the
// window is.
TEST_F(FramedWindowTest, MoveEndsWhenTheMenuOpensOrTheWindowIsLeft) {
  // Both turns use the same window, so each has to leave it active, with no menu open and no grab
  // held.
  for (bool leave : {false, true}) {
    SCOPED_TRACE(leave ? "another window activated" : "the menu opened");
    openFromIcon();
    choose(Item::Move);
    ASSERT_TRUE(window->keyboardMove()->active());
    // One step away from the start, so that ending the move in place can be told from cancelling
    // it, which would put the window back.
    QTest::keyClick(window.get(), Qt::Key_Right);
    const QPoint moved = window->pos();
    if (leave) {
      activate(*other);
    } else {
      menu()->openFromKeyboard();
      menu()->hide();
    }
    EXPECT_FALSE(window->keyboardMove()->active());
    EXPECT_EQ(window->pos(), moved);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    activate(*window);
  }
}

struct DragStep {
  QEvent::Type type;
  // From the press and not from the step before, so the offsets of successive steps do not add up.
  QPoint by;  // the pointer's offset from the press
  Qt::MouseButtons held;
};

struct DragCase {
  const char* name;
  bool desktopMoves;
  std::vector<DragStep> steps;
  // Requests made to the desktop, whether it takes the move or refuses it.
  int systemMoves;
  // Zero when the desktop takes the move, since the test's desktop only says yes and moves
  // nothing.
  QPoint movedBy;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class DragOnTheCaption : public FramedWindowTest, public ::testing::WithParamInterface<DragCase> {};

// The drag distance of the offscreen platform's style, as the cases use it.
const int kDrag = 10;
const DragStep kRelease{QEvent::MouseButtonRelease, {}, Qt::NoButton};

// An offset of 9 is still a click, and 10 starts the drag. By hand the window follows the whole
// offset from the press: after (0, 10) and (40, 30) it has moved by (40, 30), with nothing lost to
// the threshold. In the last case the move to (50, 50) reports no button held, so the drag ends
// there and the window stays at (20, 0).
INSTANTIATE_TEST_SUITE_P(
    Ways, DragOnTheCaption,
    ::testing::Values(
        DragCase{"AClick", true, {kRelease}, 0, {}},
        DragCase{"AClickThenThePointerMoves", false, {kRelease, {QEvent::MouseMove, {40, 30}, Qt::NoButton}}, 0, {}},
        DragCase{"AMoveWithinTheDragDistance", false,
                 {{QEvent::MouseMove, {kDrag - 1, 0}, Qt::LeftButton},
                  {QEvent::MouseButtonRelease, {kDrag - 1, 0}, Qt::NoButton},
                  {QEvent::MouseMove, {40, 30}, Qt::NoButton}},
                 0, {}},
        DragCase{"ADragTheDesktopTakes", true,
                 {{QEvent::MouseMove, {kDrag, 0}, Qt::LeftButton}, {QEvent::MouseMove, {40, 30}, Qt::LeftButton}}, 1,
                 {}},
        DragCase{"ADragByHand", false,
                 {{QEvent::MouseMove, {0, kDrag}, Qt::LeftButton},
                  {QEvent::MouseMove, {40, 30}, Qt::LeftButton},
                  {QEvent::MouseButtonRelease, {40, 30}, Qt::NoButton},
                  {QEvent::MouseMove, {90, 90}, Qt::NoButton}},
                 1, {40, 30}},
        DragCase{"ADragWhoseReleaseWentElsewhere", false,
                 {{QEvent::MouseMove, {20, 0}, Qt::LeftButton},
                  {QEvent::MouseMove, {50, 50}, Qt::NoButton},
                  {QEvent::MouseMove, {90, 90}, Qt::NoButton}},
                 1, {20, 0}}),
    [](const ::testing::TestParamInfo<DragCase>& param) { return std::string(param.param.name); });

TEST_P(DragOnTheCaption, OnlyADragBeyondTheDragDistanceMovesTheWindow) {
  // The cases are written around kDrag; under a style with another distance they would sit on the
  // wrong side of the threshold.
  ASSERT_EQ(QApplication::startDragDistance(), kDrag);
  const DragCase& c = GetParam();
  window->desktopMoves = c.desktopMoves;
  const QPoint start = window->pos();
  const QPoint press = window->mapToGlobal(QPoint(150, 12));
  mouse(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
  for (const DragStep& s : c.steps)
    mouse(s.type, press + s.by, s.type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, s.held);
  EXPECT_EQ(window->systemMoves, c.systemMoves);
  EXPECT_EQ(window->pos(), start + c.movedBy);
  // A left press on the title must not open the window menu, dragged or not.
  EXPECT_EQ(openPopup(), nullptr);
}

// The caption's colour, in the middle of the title's band.
QColor captionAt(QWidget& window) { return window.grab().toImage().pixelColor(300, 6); }

TEST_F(FramedWindowTest, CaptionFollowsTheActivationAfterADrag) {
  const QPoint press = window->mapToGlobal(QPoint(150, 12));
  mouse(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
  // Well past the drag distance, and desktopMoves is false here, so the window carries out the
  // drag itself.
  mouse(QEvent::MouseMove, press + QPoint(30, 20), Qt::LeftButton, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, press + QPoint(30, 20), Qt::LeftButton, Qt::NoButton);
  // Checked before the colour, so that a lost activation is not mistaken for a painting fault.
  EXPECT_TRUE(window->isActiveWindow());
  EXPECT_EQ(captionAt(*window), captionColour(true));

  activate(*other);
  EXPECT_EQ(captionAt(*window), captionColour(false));
  activate(*window);
  EXPECT_EQ(captionAt(*window), captionColour(true));
}

// "Закрыть" of the main window's menu runs its closing order: the About box
// closes first, and the program is not ended from here.
TEST(MainWindowMenu, CloseRunsTheClosingOrder) {
  // Declared before the form, which is given them, so they are destroyed after it.
  FakeServices services;
  Form1 form(services, services, services.settings);
  activate(form);
  // A click on this widget opens the About box, as the next line requires; without the box the
  // closing order would have nothing to show.
  QTest::mouseClick(form.findChild<QWidget*>(QStringLiteral("Image3")), Qt::LeftButton);
  ASSERT_NE(form.aboutBox(), nullptr);
  // Brings the activation back to the form, in case the About box took it.
  activate(form);
  QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, QPoint(150, 12));
  QMenu* menu = openPopup();
  ASSERT_EQ(menu, form.systemMenu());
  // Done by hand because choose() belongs to the fixture, and this test has its own kind of
  // window.
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(form.systemMenu()->action(Item::Close)).center());
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.aboutBox(), nullptr);
  EXPECT_EQ(services.endProgramCalls, 0);
}

}  // namespace
}  // namespace sunrise::shell
