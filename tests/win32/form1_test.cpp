#include "win32/form1.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include "test_window.h"
#include "worked_example_labels.h"
#include "window/fake_window_services.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/user_locale.h"
#include "input/fields.h"
#include "report/report_text.h"
#include "win32/almanac_box.h"
#include "win32/control_ids.h"
#include "win32/labels.h"
#include "win32/modal_boxes.h"
#include "win32/resource_ids.h"
#include "win32/screen_scale.h"
#include "win32/settings_store.h"
#include "win32/wide_text.h"
#include "commands/prelude.h"

namespace sunrise::win32 {
namespace {

// Controls are found by the id derived from their table name; a name without a control gives null.
HWND control(const Form1& form, std::string_view name) { return GetDlgItem(form.window(), controlId(name)); }

std::string textOf(const Form1& form, std::string_view name) { return utf8(windowText(control(form, name))); }

// IsWindowVisible also needs the parent to be visible, so these checks depend on the fixture
// having shown the window.
bool visible(const Form1& form, std::string_view name) { return IsWindowVisible(control(form, name)) != FALSE; }

// Runs the messages that are waiting, as the message loop does.
void runPending(Form1& form) {
  // PeekMessageW returns at once when the queue is empty, so this ends where a GetMessageW loop
  // would block.
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) form.dispatch(message);
}

// Runs the window's messages until the year report it runs has finished,
// a day a tick of its timer; false when it has not within a minute.
bool runUntilTheReportEnds(Form1& form) {
  const ULONGLONG until = GetTickCount64() + 60000;
  for (;;) {
    runPending(form);
    if (!form.engine().reportRunning()) return true;
    if (GetTickCount64() >= until) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
}

// The window's boxes in the tests: message boxes recorded and answered at
// once with their first button; the summer-time box is the program's own.
class TestBoxes : public Win32ModalBoxes {
 public:
  TestBoxes() : Win32ModalBoxes(GetModuleHandleW(nullptr)) {}
  int messageBox(HWND, std::string_view text, MessageIcon, MessageButtons buttons) override {
    // Kept as a string of its own, because the viewed text may be gone by the time a test reads
    // the record.
    messages.emplace_back(text);
    return buttons == MessageButtons::ok ? kAnswerOk : kAnswerYes;
  }
  std::vector<std::string> messages;
};

// The window made and shown, before any event of the user. Without windows
// on the system the tests are skipped.
class Form1Test : public ::testing::Test {
 protected:
  // Set before SetUp creates the window, so numbers are formatted with the same separator the
  // tests put into their expected texts.
  Form1Test() { system_.separator = userDecimalSeparator(); }

  void SetUp() override {
    if (!form_.create()) {
      skipWithoutWindows();
      return;
    }
    // Shown without activation: the tests send messages directly to the controls and need no
    // keyboard focus.
    form_.show(SW_SHOWNOACTIVATE);
    runPending(form_);
  }

  // Types a field's text as the user would, through the field's own
  // messages.
  void type(std::string_view field, std::string_view text) {
    HWND edit = control(form_, field);
    // With everything selected, the first accepted character replaces the old text instead of
    // adding to it.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    for (wchar_t c : wide(text)) SendMessageW(edit, WM_CHAR, c, 1);
  }

  void typeWorkedExample() {
    // 1 January 2024 at 55 45 N, 37 37 E, zone 3. The side letters are typed in lower case, so the
    // fields' upper-casing is exercised too.
    for (auto [field, text] : {std::pair{"Text1", "1"}, {"Text2", "1"}, {"Text3", "2024"}, {"Text4", "55"},
                               {"Text7", "45"}, {"Text9", "n"}, {"Text5", "37"}, {"Text8", "37"}, {"Text10", "e"},
                               {"Text6", "3"}})
      type(field, text);
  }

  void key(UINT message, WPARAM key) {
    // The key goes through dispatch, not SendMessageW, so it takes the message loop's path with a
    // field as its target, as when the user presses it while typing.
    MSG m{control(form_, "Text1"), message, key, 1, 0, {}};
    form_.dispatch(m);
    runPending(form_);
  }

  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, settingsKey_.c_str()); }

  // The system of the tests, with the user's own decimal separator.
  sunrise::testing::FakeSystemServices system_;
  TestBoxes boxes_;
  // What the window remembers, in a key of the test's own, apart from the
  // user's.
  const std::wstring settingsKey_ = L"Software\\VoskhodTest-Form1-" + std::to_wstring(GetCurrentProcessId());
  RegistrySettingsStore settings_{settingsKey_};
  Form1 form_{GetModuleHandleW(nullptr), system_, boxes_, settings_};
};

TEST_F(Form1Test, EveryControlOfTheTablesIsThereWithItsClassAndText) {
  struct Expected {
    std::string_view control;
    const wchar_t* className;
    std::string_view text;
  };
  std::vector<Expected> expected;
  for (const FieldRow& row : kFields) expected.push_back({row.control, L"Edit", row.startText});
  for (const StaticLabelRow& row : kStaticLabels) expected.push_back({row.control, L"Static", text(row.caption)});
  for (const ResultLabelRow& row : kResultLabels) expected.push_back({row.control, L"Static", ""});
  for (const PictureRow& row : kPictures) expected.push_back({row.control, L"Static", ""});
  expected.push_back({kComputeButton.control, L"Button", text(kComputeButton.caption)});
  expected.push_back({kStatusLabel.control, L"Static", ""});
  for (const Expected& e : expected) {
    HWND c = control(form_, e.control);
    ASSERT_NE(c, nullptr) << e.control;
    wchar_t className[16] = L"";
    GetClassNameW(c, className, 16);
    EXPECT_STREQ(className, e.className) << e.control;
    EXPECT_EQ(utf8(windowText(c)), e.text) << e.control;
  }
  EXPECT_EQ(utf8(windowText(form_.window())), text(kMainWindowTitle));
  EXPECT_TRUE(textOf(form_, "Label11").starts_with("Сегодня "));
}

TEST_F(Form1Test, TheClientAreaAndThePlacesAreTheTablesAtTheDpi) {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  RECT client{};
  GetClientRect(form_.window(), &client);
  // The table's sizes hold at 96 dpi and are scaled from there: at 120 dpi the client area is 865
  // by 561.
  EXPECT_EQ(client.right, MulDiv(692, dpi, 96));
  EXPECT_EQ(client.bottom, MulDiv(449, dpi, 96));
  for (const FieldRow& row : kFields) {
    RECT r{};
    GetWindowRect(control(form_, row.control), &r);
    // A RECT has the layout of two POINTs, so both corners are converted from screen to client
    // coordinates in one call.
    MapWindowPoints(nullptr, form_.window(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, MulDiv(pixels(row.left), dpi, 96)) << row.control;
    EXPECT_EQ(r.top, MulDiv(pixels(row.top), dpi, 96)) << row.control;
    // The width is scaled by itself, not as the difference of two scaled edges. At 120 dpi a left
    // of 2 and a width of 2 both become 3, whereas the right edge 4 becomes 5, which would leave a
    // width of 2.
    EXPECT_EQ(r.right - r.left, MulDiv(pixels(kFieldWidth), dpi, 96)) << row.control;
  }
}

TEST_F(Form1Test, TheWorkedExampleShowsItsResults) {
  typeWorkedExample();
  SendMessageW(control(form_, "Command1"), BM_CLICK, 0, 0);
  runPending(form_);
  const std::string sep = userDecimalSeparator();
  const auto labels = sunrise::testing::workedExampleLabels();
  // Without this an empty table would let the loop below pass having compared nothing.
  ASSERT_FALSE(labels.empty());
  for (auto [label, text] : labels) {
    // The expected texts are written with a decimal comma, replaced here by the user's separator.
    // The search resumes behind the inserted text; otherwise a separator that is itself a comma
    // would be found again forever.
    for (std::size_t at = text.find(','); at != std::string::npos; at = text.find(',', at + sep.size()))
      text.replace(at, 1, sep);
    EXPECT_EQ(textOf(form_, label), text) << label;
  }
  EXPECT_EQ(textOf(form_, "Text9"), "N");
  EXPECT_EQ(textOf(form_, "Text10"), "E");

  // Each label is as wide as its text.
  RECT r{};
  GetClientRect(control(form_, "Label1"), &r);
  // Loose bounds, since the exact width depends on the font and the resolution.
  EXPECT_GT(r.right, 100);
  EXPECT_LT(r.right, 400);
}

TEST_F(Form1Test, F1ClearsTheResultsAndF10ShowsThePortraitWhileHeld) {
  typeWorkedExample();
  SendMessageW(control(form_, "Command1"), BM_CLICK, 0, 0);
  runPending(form_);
  // There must be a result first, or finding the labels empty after F1 would prove nothing.
  ASSERT_FALSE(textOf(form_, "Label1").empty());
  key(WM_KEYDOWN, VK_F1);
  for (const ResultLabelRow& row : kResultLabels) EXPECT_EQ(textOf(form_, row.control), "") << row.control;
  EXPECT_TRUE(visible(form_, "Image1"));
  EXPECT_TRUE(visible(form_, "Image8"));
  EXPECT_FALSE(visible(form_, "Image9"));
  EXPECT_EQ(textOf(form_, "Text1"), "1");  // the fields stay

  EXPECT_FALSE(visible(form_, "Image10"));
  // Windows reports F10 as a system key, so it comes as WM_SYSKEYDOWN and WM_SYSKEYUP, unlike F1.
  key(WM_SYSKEYDOWN, VK_F10);
  EXPECT_TRUE(visible(form_, "Image10"));
  key(WM_SYSKEYUP, VK_F10);
  EXPECT_FALSE(visible(form_, "Image10"));
}

// This test's own About box: tests run side by side on one desktop, each
// with its windows on its own thread.
HWND ownAboutBox() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM result) -> BOOL {
        wchar_t name[32] = {};
        GetClassNameW(window, name, 32);
        if (std::wstring_view(name) != L"SunriseSpr") return TRUE;
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

TEST_F(Form1Test, TheAboutButtonShowsItsPressedLookAndOpensTheBoxOnRelease) {
  HWND about = control(form_, "Image3");
  SendMessageW(about, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  runPending(form_);
  EXPECT_FALSE(visible(form_, "Image3"));
  EXPECT_TRUE(visible(form_, "Image6"));
  EXPECT_EQ(ownAboutBox(), nullptr);
  SendMessageW(about, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  runPending(form_);
  EXPECT_TRUE(visible(form_, "Image3"));
  EXPECT_FALSE(visible(form_, "Image6"));
  HWND box = ownAboutBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
  EXPECT_EQ(utf8(windowText(box)), text(kBoxTitle));
  EXPECT_EQ(utf8(windowText(GetDlgItem(box, controlId(kAboutAuthor.control)))), text(kAboutAuthorText));

  // Ok discards it.
  SendMessageW(GetDlgItem(box, controlId(kAboutOk.control)), BM_CLICK, 0, 0);
  runPending(form_);
  EXPECT_FALSE(IsWindow(box));
}

TEST_F(Form1Test, TheAuthorIsCentredOnTheAboutBox) {
  HWND about = control(form_, "Image3");
  SendMessageW(about, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(about, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  runPending(form_);
  HWND box = ownAboutBox();
  ASSERT_NE(box, nullptr);
  // Its left edge at half the box's outer width less half its own width.
  RECT outer{};
  GetWindowRect(box, &outer);
  HWND author = GetDlgItem(box, controlId(kAboutAuthor.control));
  RECT label{};
  GetWindowRect(author, &label);
  MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&label), 2);
  EXPECT_EQ(label.left, (outer.right - outer.left) / 2 - (label.right - label.left) / 2);
  SendMessageW(GetDlgItem(box, controlId(kAboutOk.control)), BM_CLICK, 0, 0);
  runPending(form_);
}

TEST_F(Form1Test, TheKeyFiltersAndTheLiveChecksBind) {
  type("Text1", "x");
  EXPECT_EQ(textOf(form_, "Text1"), "");
  type("Text9", "s");
  EXPECT_EQ(textOf(form_, "Text9"), "S");
  // The engine must hold the upper-cased letter too, not just the control.
  EXPECT_EQ(form_.engine().state().fields[Field::latitudeSide], "S");
  EXPECT_TRUE(boxes_.messages.empty());

  // A day past 31, typed key by key: the box warns once, and the text stays.
  HWND day = control(form_, "Text1");
  SendMessageW(day, EM_SETSEL, 0, -1);
  // "3" is a valid day by itself, so the warning belongs to the second key, which makes "32". The
  // count of one also shows that the first key raised none.
  for (wchar_t c : {L'3', L'2'}) SendMessageW(day, WM_CHAR, c, 1);
  ASSERT_EQ(boxes_.messages.size(), 1u);
  EXPECT_EQ(boxes_.messages[0], "Полундра!\nВ месяце не более 31 дня!");
  EXPECT_EQ(textOf(form_, "Text1"), "32");
}

// The link's click reaches the engine, and the engine's failure box shows.
TEST_F(Form1Test, TheCoordinatesLinkOpensThePageOrTellsTheFailure) {
  HWND link = control(form_, "Label20");
  for (bool opens : {true, false}) {
    SCOPED_TRACE(opens ? "opens" : "fails");
    // Both rounds use the same window, so the records are emptied to count this round's click
    // alone.
    system_.opened.clear();
    boxes_.messages.clear();
    system_.openSucceeds = opens;
    // This is the notification a static control sends its parent when clicked.
    SendMessageW(form_.window(), WM_COMMAND, MAKEWPARAM(controlId("Label20"), STN_CLICKED),
                 reinterpret_cast<LPARAM>(link));
    runPending(form_);
    // The attempt is recorded whether or not opening succeeds, which gives the failure text below
    // its address to compare with.
    ASSERT_EQ(system_.opened.size(), 1u);
    ASSERT_EQ(boxes_.messages.size(), opens ? 0u : 1u);
    if (!opens) {
      EXPECT_TRUE(boxes_.messages[0].starts_with("Не удалось открыть страницу с координатами городов!"));
      EXPECT_TRUE(boxes_.messages[0].ends_with("\n" + system_.opened[0])) << boxes_.messages[0];
    }
  }
}

TEST_F(Form1Test, ADoubleClickOnComputeComputesOnce) {
  typeWorkedExample();
  HWND compute = control(form_, "Command1");
  // Real mouse messages are used here instead of BM_CLICK, because Windows delivers a double-click
  // as press, release, WM_LBUTTONDBLCLK, release.
  const LPARAM inside = MAKELPARAM(5, 5);
  SendMessageW(compute, WM_LBUTTONDOWN, MK_LBUTTON, inside);
  SendMessageW(compute, WM_LBUTTONUP, 0, inside);
  runPending(form_);
  EXPECT_EQ(textOf(form_, "Label1"), sunrise::testing::workedExampleLabel("Label1"));
  // F1 empties the label between the two presses, so a second computation would show by filling it
  // again.
  key(WM_KEYDOWN, VK_F1);
  ASSERT_EQ(textOf(form_, "Label1"), "");
  // The second press of the double-click computes nothing more.
  SendMessageW(compute, WM_LBUTTONDBLCLK, MK_LBUTTON, inside);
  SendMessageW(compute, WM_LBUTTONUP, 0, inside);
  runPending(form_);
  EXPECT_EQ(textOf(form_, "Label1"), "");
}

TEST_F(Form1Test, TheLifebuoyIsThePointerOverItsControls) {
  struct Case {
    std::string_view control;
    bool lifebuoy;
  };
  const Case cases[] = {
      {"Command1", true}, {"Image8", true}, {"Image3", true}, {"Image4", true}, {"Label20", true},
      {"Text1", false},   {"Label16", false}, {"Image1", false}, {"Label1", false},
  };
  // The pointer each control shows: the lifebuoy is the one over Command1.
  const auto pointerOver = [&](std::string_view name) {
    // The pointer is cleared first, so one left from the previous control cannot pass for this
    // control's own.
    SetCursor(nullptr);
    // Windows sends this message to ask for the pointer over the window in wParam; the hit-test
    // code and the mouse message travel in lParam. GetCursor then reads what the handler set.
    SendMessageW(form_.window(), WM_SETCURSOR, reinterpret_cast<WPARAM>(control(form_, name)),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return GetCursor();
  };
  const HCURSOR lifebuoy = pointerOver("Command1");
  // Command1's pointer is the reference for all the cases, so it must be neither missing nor the
  // plain arrow, or the comparisons would say nothing about the lifebuoy.
  ASSERT_NE(lifebuoy, nullptr);
  EXPECT_NE(lifebuoy, LoadCursorW(nullptr, IDC_ARROW));
  for (const Case& c : cases) {
    if (c.lifebuoy) {
      EXPECT_EQ(pointerOver(c.control), lifebuoy) << c.control;
    } else {
      EXPECT_NE(pointerOver(c.control), lifebuoy) << c.control;
    }
  }
}

// The text of the tooltip of a control of the window.
std::string tooltipOf(const Form1& form, std::string_view name) {
  HWND tooltip = nullptr;
  // The search is limited to this thread's windows, as other programs have tooltip controls of the
  // same class. The callback returns TRUE to go on and FALSE to stop at the first match.
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM found) {
        wchar_t className[32] = L"";
        GetClassNameW(w, className, 32);
        if (std::wstring_view(className) != L"tooltips_class32") return TRUE;
        *reinterpret_cast<HWND*>(found) = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&tooltip));
  // A text of its own makes a missing tooltip control fail visibly; an empty string could equal a
  // row without a tooltip.
  if (tooltip == nullptr) return "(no tooltip control)";
  wchar_t text[256] = L"";
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  // A tool is identified by its window and id together; here these are the main window and the
  // control's handle, and both must match what was registered.
  tool.hwnd = form.window();
  tool.uId = reinterpret_cast<UINT_PTR>(control(form, name));
  tool.lpszText = text;
  SendMessageW(tooltip, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
  return utf8(text);
}

TEST_F(Form1Test, TooltipsOfTheTablesAndTheDurationsFollowTheResult) {
  for (const StaticLabelRow& row : kStaticLabels) EXPECT_EQ(tooltipOf(form_, row.control), text(row.tooltip)) << row.control;
  for (const PictureRow& row : kPictures) EXPECT_EQ(tooltipOf(form_, row.control), text(row.tooltip)) << row.control;
  EXPECT_EQ(tooltipOf(form_, "Label12"), text(resultLabelRow(ResultLabel::declination).tooltip));
  EXPECT_EQ(tooltipOf(form_, "Label37"), text(Text::threeTwilightsTooltip));
  typeWorkedExample();
  type("Text2", "6");  // astronomical twilight all night in June
  type("Text1", "21");
  SendMessageW(control(form_, "Command1"), BM_CLICK, 0, 0);
  runPending(form_);
  EXPECT_EQ(tooltipOf(form_, "Label37"), form_.engine().state().results.durationsTooltip);
  EXPECT_NE(tooltipOf(form_, "Label37"), text(Text::threeTwilightsTooltip));
}

TEST_F(Form1Test, TheComputeCommandMovesTheYearReportPicture) {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  const auto topOf = [&](std::string_view name) {
    RECT r{};
    GetWindowRect(control(form_, name), &r);
    MapWindowPoints(nullptr, form_.window(), reinterpret_cast<POINT*>(&r), 2);
    return r.top;
  };
  EXPECT_EQ(topOf("Image8"), MulDiv(pixels(pictureRow(Picture::yearReportButton).top), dpi, 96));
  typeWorkedExample();
  SendMessageW(control(form_, "Command1"), BM_CLICK, 0, 0);
  runPending(form_);
  EXPECT_EQ(topOf("Image8"), MulDiv(pixels(kYearButtonsComputedTop), dpi, 96));
  // Both pictures must move to the same place; GetWindowRect reports a hidden window's position as
  // well as a visible one's.
  EXPECT_EQ(topOf("Image9"), MulDiv(pixels(kYearButtonsComputedTop), dpi, 96));
}

// Every control of the engine's tables shows what the state says.
void expectControlsShow(const Form1& form, const MainWindowState& s) {
  const auto enabled = [&](std::string_view name) { return IsWindowEnabled(control(form, name)) != FALSE; };
  for (const FieldRow& row : kFields) {
    EXPECT_EQ(textOf(form, row.control), s.fields[row.field]) << row.control;
    EXPECT_EQ(enabled(row.control), s.inputEnabled) << row.control;
  }
  // The row holds a pointer to a member of the results, which picks the string that belongs to
  // this label.
  for (const ResultLabelRow& row : kResultLabels) EXPECT_EQ(textOf(form, row.control), s.results.*row.text) << row.control;
  for (const PictureRow& row : kPictures) {
    EXPECT_EQ(visible(form, row.control), pictureVisible(s, row.picture)) << row.control;
    EXPECT_EQ(enabled(row.control), pictureEnabled(s, row.picture)) << row.control;
  }
  EXPECT_EQ(enabled(kComputeButton.control), s.inputEnabled);
  EXPECT_EQ(textOf(form, kTodayLabel.control), s.todayText);
  EXPECT_EQ(textOf(form, kClockLabel.control), s.clockText);
  EXPECT_EQ(textOf(form, kStatusLabel.control), s.statusText);
  EXPECT_EQ(visible(form, kStatusLabel.control), s.statusVisible);
}

// One wiring each: a control's message reaches the engine's handler, and
// the state the engine pushed is what every control shows.
TEST_F(Form1Test, EachControlsEventReachesTheEngineAndItsStateTheControls) {
  typeWorkedExample();
  // A reference, not a copy, so each later check sees the state as the latest event left it.
  const MainWindow& engine = form_.engine();
  EXPECT_EQ(engine.state().fields[Field::zone], "3") << "the fields' changes";
  expectControlsShow(form_, engine.state());

  SendMessageW(control(form_, "Command1"), BM_CLICK, 0, 0);
  runPending(form_);
  // The example's date is 1 January, the first day of the year.
  EXPECT_EQ(engine.dayResult().dayOfYear, 1) << "Command1";
  expectControlsShow(form_, engine.state());

  key(WM_KEYDOWN, VK_F1);
  EXPECT_TRUE(engine.state().results.sunrise.empty()) << "F1";
  expectControlsShow(form_, engine.state());

  // The item is looked up by its command, so reordering the menu does not break the test. The loop
  // has no end check: the command must be in the table.
  std::size_t row = 0;
  while (kMenuCommands[row].command != MenuCommand::yearChart) ++row;
  SendMessageW(form_.window(), WM_SYSCOMMAND, menuCommandId(row), 0);
  runPending(form_);
  // The record is never cleared in this test, so a count of one also shows that typing, computing
  // and F1 raised no box.
  EXPECT_EQ(boxes_.messages.size(), 1u) << "the chart's item: its folder cannot be written";
  expectControlsShow(form_, engine.state());

  // Sent by hand, so the test need not wait for a tick; the expected time is the fake system's.
  SendMessageW(form_.window(), WM_TIMER, 1, 0);
  EXPECT_EQ(engine.state().clockText, "Время " + system_.timeOfDay) << "Timer1";
  expectControlsShow(form_, engine.state());
}

// The program's items end the system menu after a separator, in the
// engine's order; their system command runs the engine's command (here the
// chart's checks, which refuse an empty form in Label1).
TEST_F(Form1Test, TheSystemMenuEndsWithTheProgramsItems) {
  // FALSE gives the window's current menu; TRUE would reset it to the system's default and drop
  // the added items.
  HMENU menu = GetSystemMenu(form_.window(), FALSE);
  ASSERT_NE(menu, nullptr);
  const int count = GetMenuItemCount(menu);
  // Counted from the end, because the number of system items ahead may vary. With 10 items of
  // which 3 are the program's, the first is at place 7 and the separator at 6.
  const int first = count - static_cast<int>(kMenuCommands.size());
  ASSERT_GT(first, 1);
  MENUITEMINFOW separator{};
  separator.cbSize = sizeof(separator);
  separator.fMask = MIIM_FTYPE;
  ASSERT_TRUE(GetMenuItemInfoW(menu, first - 1, TRUE, &separator));
  EXPECT_TRUE(separator.fType & MFT_SEPARATOR);
  for (std::size_t i = 0; i < kMenuCommands.size(); ++i) {
    const int place = first + static_cast<int>(i);
    EXPECT_EQ(GetMenuItemID(menu, place), menuCommandId(i));
    wchar_t text[128] = L"";
    GetMenuStringW(menu, place, text, 128, MF_BYPOSITION);
    EXPECT_EQ(utf8(text), menuItemText(kMenuCommands[i]));
  }

  SendMessageW(form_.window(), WM_SYSCOMMAND, menuCommandId(0), 0);
  runPending(form_);
  // The expected refusal comes from running the prelude on the same fields. Its message is
  // dereferenced unchecked, which relies on the untouched form being refused.
  EXPECT_EQ(textOf(form_, "Label1"), *runPrelude(form_.engine().state().fields).message);
}

// What the summer-time box showed when the test's timer found it, and
// whether the zone's name could be typed once its choice was clicked.
struct SummerBoxSeen {
  bool found = false;
  bool ruleChecked = false;
  bool nameEnabled = false;
  // The reason at the top: shown, its text, above the choices and in full,
  // the buttons still inside the box.
  bool reasonShown = false;
  std::string reason;
  bool reasonAboveTheChoices = false;
  bool reasonInFull = false;
  bool buttonsInside = false;
  // How the test answers: Europe/Moscow typed, else "не переводить".
  bool answerMoscow = true;
  // The texts of the three choices, the hint and Cancel, which the box
  // takes from the catalogue as it opens.
  std::vector<std::string> texts;
};
// Global because the enumeration callback fills it and the timer callback reads it, while the test
// itself is held up in the modal box.
SummerBoxSeen summerBoxSeen;

RECT placeIn(HWND box, HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

BOOL CALLBACK answerSummerBox(HWND window, LPARAM) {
  // The box as the user sees it: its dialog loop shows it once its first
  // messages are handled, and a tick may come before that.
  if (windowText(window) != wide(text(Text::summerSwitchTitle)) || !IsWindowVisible(window)) return TRUE;
  summerBoxSeen.found = true;
  summerBoxSeen.ruleChecked = IsDlgButtonChecked(window, SUNRISE_SUMMER_RULE) == BST_CHECKED;
  for (const int id : {SUNRISE_SUMMER_RULE, SUNRISE_SUMMER_NONE, SUNRISE_SUMMER_ZONE, SUNRISE_SUMMER_HINT, IDCANCEL})
    summerBoxSeen.texts.push_back(utf8(windowText(GetDlgItem(window, id))));
  HWND reason = GetDlgItem(window, SUNRISE_SUMMER_REASON);
  summerBoxSeen.reasonShown = IsWindowVisible(reason) != FALSE;
  summerBoxSeen.reason = utf8(windowText(reason));
  const RECT reasonPlace = placeIn(window, reason);
  summerBoxSeen.reasonAboveTheChoices =
      reasonPlace.bottom <= placeIn(window, GetDlgItem(window, SUNRISE_SUMMER_RULE)).top;
  // Its lines as the control draws them fit its height.
  if (HDC dc = GetDC(reason)) {
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(reason, WM_GETFONT, 0, 0)));
    RECT text{0, 0, reasonPlace.right - reasonPlace.left, 0};
    const std::wstring shown = windowText(reason);
    DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &text,
              DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS);
    summerBoxSeen.reasonInFull = text.bottom > 0 && text.bottom <= reasonPlace.bottom - reasonPlace.top;
    SelectObject(dc, old);
    ReleaseDC(reason, dc);
  }
  RECT client{};
  GetClientRect(window, &client);
  const RECT cancel = placeIn(window, GetDlgItem(window, IDCANCEL));
  summerBoxSeen.buttonsInside = cancel.bottom <= client.bottom && cancel.right <= client.right;
  if (summerBoxSeen.answerMoscow) {
    SendMessageW(GetDlgItem(window, SUNRISE_SUMMER_ZONE), BM_CLICK, 0, 0);
    summerBoxSeen.nameEnabled = IsWindowEnabled(GetDlgItem(window, SUNRISE_SUMMER_ZONE_NAME)) != FALSE;
    SetDlgItemTextW(window, SUNRISE_SUMMER_ZONE_NAME, L"Europe/Moscow");
  } else {
    SendMessageW(GetDlgItem(window, SUNRISE_SUMMER_NONE), BM_CLICK, 0, 0);
  }
  SendMessageW(GetDlgItem(window, IDOK), BM_CLICK, 0, 0);
  return FALSE;
}

// Runs in the modal box's own message loop.
void CALLBACK lookForSummerBox(HWND, UINT, UINT_PTR timer, DWORD) {
  // The box may not be open at the first tick, so the search repeats with each tick until it is
  // found, and then the timer is removed by the id passed in.
  EnumThreadWindows(GetCurrentThreadId(), answerSummerBox, 0);
  if (summerBoxSeen.found) KillTimer(nullptr, timer);
}

// "Летнее время в отчете…" opens its box from the resources, modal over the
// window; the choice taken there is the engine's and is in the registry.
TEST_F(Form1Test, TheSummerTimeItemOpensItsBoxAndRemembers) {
  // The remembered settings of this test, apart from the user's.
  const std::wstring& key = settingsKey_;
  std::size_t row = 0;
  while (kMenuCommands[row].command != MenuCommand::summerSwitch) ++row;
  summerBoxSeen = {};
  SetTimer(nullptr, 0, 50, lookForSummerBox);
  SendMessageW(form_.window(), WM_SYSCOMMAND, menuCommandId(row), 0);
  runPending(form_);
  ASSERT_TRUE(summerBoxSeen.found);
  EXPECT_TRUE(summerBoxSeen.ruleChecked) << "the program's rule until another is chosen";
  EXPECT_TRUE(summerBoxSeen.nameEnabled);
  EXPECT_EQ(summerBoxSeen.texts,
            (std::vector<std::string>{"по правилу: с последнего воскресенья марта до последнего воскресенья октября",
                                      "не переводить: летнее время, как введено, на весь отчет", "по поясу места:",
                                      "Название пояса есть на странице координат городов (столбец пояса), например "
                                      "Europe/Moscow.",
                                      "Отмена"}));
  EXPECT_FALSE(summerBoxSeen.reasonShown) << "the item's box gives no reason";
  EXPECT_TRUE(summerBoxSeen.buttonsInside);
  EXPECT_EQ(form_.engine().summerSwitch(), SummerSwitch::zone("Europe/Moscow"));
  EXPECT_EQ(RegistrySettingsStore(key).read("summerSwitch"), "tz:Europe/Moscow");
  RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());
}

// What the almanac box showed when the test's timer found it, and after
// Recompute with a bearing out of range and another time.
struct AlmanacBoxSeen {
  bool found = false;
  bool ownedByTheWindow = false;
  std::string heading, rows, time, bearing, eyeHeight;
  std::string bearingWarning, timeWarning, rowsAfter;
  bool warningBesideItsField = false;
  bool fitsOn1024x768 = false;
  HWND owner = nullptr;
};
AlmanacBoxSeen almanacBoxSeen;

BOOL CALLBACK answerAlmanacBox(HWND window, LPARAM) {
  if (windowText(window) != wide(text(Text::almanacBoxTitle)) || !IsWindowVisible(window)) return TRUE;
  AlmanacBoxSeen& seen = almanacBoxSeen;
  seen.found = true;
  seen.ownedByTheWindow = GetWindow(window, GW_OWNER) == seen.owner;
  const auto item = [window](int id) { return utf8(windowText(GetDlgItem(window, id))); };
  seen.heading = item(kAlmanacHeadingId);
  seen.rows = item(kAlmanacRowsId);
  seen.time = item(kAlmanacTimeId);
  seen.bearing = item(kAlmanacBearingId);
  seen.eyeHeight = item(kAlmanacEyeHeightId);
  SetDlgItemTextW(window, kAlmanacBearingId, L"400");
  SetDlgItemTextW(window, kAlmanacTimeId, L"06:45");
  SendMessageW(GetDlgItem(window, kAlmanacRecomputeId), BM_CLICK, 0, 0);
  seen.bearingWarning = item(kAlmanacBearingWarningId);
  seen.timeWarning = item(kAlmanacTimeWarningId);
  SetDlgItemTextW(window, kAlmanacBearingId, L"");
  SendMessageW(GetDlgItem(window, kAlmanacRecomputeId), BM_CLICK, 0, 0);
  seen.rowsAfter = item(kAlmanacRowsId);
  const RECT field = placeIn(window, GetDlgItem(window, kAlmanacBearingId));
  const RECT warning = placeIn(window, GetDlgItem(window, kAlmanacBearingWarningId));
  seen.warningBesideItsField =
      warning.left >= field.right && warning.top < field.bottom && field.top < warning.bottom;
  RECT frame{};
  GetWindowRect(window, &frame);
  seen.fitsOn1024x768 = frame.right - frame.left <= 1024 && frame.bottom - frame.top <= 768 - 40;
  SendMessageW(GetDlgItem(window, IDCANCEL), BM_CLICK, 0, 0);
  return FALSE;
}

void CALLBACK lookForAlmanacBox(HWND, UINT, UINT_PTR timer, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), answerAlmanacBox, 0);
  if (almanacBoxSeen.found) KillTimer(nullptr, timer);
}

// "Альманах на дату…" opens its box over the window, on the fields' day at
// noon; Recompute warns beside a field refused and shows the rows of the
// texts as they stand.
TEST_F(Form1Test, TheAlmanacItemOpensItsBoxAndRecomputes) {
  typeWorkedExample();
  std::size_t row = 0;
  while (kMenuCommands[row].command != MenuCommand::almanac) ++row;
  almanacBoxSeen = {};
  almanacBoxSeen.owner = form_.window();
  SetTimer(nullptr, 0, 50, lookForAlmanacBox);
  SendMessageW(form_.window(), WM_SYSCOMMAND, menuCommandId(row), 0);
  runPending(form_);
  const AlmanacBoxSeen& seen = almanacBoxSeen;
  ASSERT_TRUE(seen.found);
  EXPECT_TRUE(seen.ownedByTheWindow);
  EXPECT_TRUE(seen.heading.starts_with("Альманах на 01.01.2024, 55°45′ N 37°37′ E")) << seen.heading;
  EXPECT_TRUE(seen.rows.starts_with("Луна\r\n    Восход\t")) << seen.rows;
  EXPECT_NE(seen.rows.find("Солнце в 12:00"), std::string::npos) << seen.rows;
  EXPECT_EQ(seen.time, "12:00");
  EXPECT_EQ(seen.bearing, "");
  EXPECT_EQ(seen.eyeHeight, "10");
  EXPECT_EQ(seen.bearingWarning, text(Text::almanacBearingWarning));
  EXPECT_EQ(seen.timeWarning, "");
  EXPECT_TRUE(seen.warningBesideItsField);
  EXPECT_NE(seen.rowsAfter.find("Солнце в 06:45"), std::string::npos) << seen.rowsAfter;
  EXPECT_TRUE(seen.fitsOn1024x768);
}

// A zone remembered for another place: the Year report opens the box with
// the reason above the choices, and the report is written with the choice
// taken there, the status naming it.
TEST_F(Form1Test, AZoneOfAnotherPlaceIsAskedWithTheReason) {
  const std::wstring& key = settingsKey_;
  RegistrySettingsStore& settings = settings_;
  ASSERT_TRUE(settings.write("summerSwitch", "tz:Australia/Sydney"));
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / (L"voskhod-reason-" + std::to_wstring(GetCurrentProcessId()));
  system_.folder = utf8(folder.wstring());
  typeWorkedExample();
  type("Text1", "28");
  type("Text2", "12");
  summerBoxSeen = {};
  summerBoxSeen.answerMoscow = false;
  SetTimer(nullptr, 0, 50, lookForSummerBox);
  form_.engine().onYearReportClick();
  ASSERT_TRUE(runUntilTheReportEnds(form_));
  ASSERT_TRUE(summerBoxSeen.found);
  EXPECT_TRUE(summerBoxSeen.reasonShown);
  EXPECT_TRUE(
      summerBoxSeen.reason.starts_with("Поясное время Australia/Sydney на 28.12.2024 — пояс 10, а введен пояс 3!"))
      << summerBoxSeen.reason;
  EXPECT_TRUE(summerBoxSeen.reasonAboveTheChoices);
  EXPECT_TRUE(summerBoxSeen.reasonInFull);
  EXPECT_TRUE(summerBoxSeen.buttonsInside);
  EXPECT_NE(textOf(form_, "Label38").find(" (летнее время: не переводить)\n"), std::string::npos)
      << textOf(form_, "Label38");
  EXPECT_TRUE(textOf(form_, "Label1").empty()) << textOf(form_, "Label1");
  EXPECT_EQ(RegistrySettingsStore(key).read("summerSwitch"), "none");
  RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

// A status of several lines (the completion with a long path, as Windows
// writes paths) wraps within the client area, in front of the banner below
// it, and keeps clear of the controls that take input.
TEST_F(Form1Test, ALongStatusWrapsWithinTheWindow) {
  const std::filesystem::path top =
      std::filesystem::temp_directory_path() / (L"voskhod-status-" + std::to_wstring(GetCurrentProcessId()));
  const std::filesystem::path parent = top / std::wstring(60, L'x');
  std::filesystem::create_directories(parent);
  const std::wstring folder = (parent / L"Sunrise").wstring();
  system_.folder = utf8(folder);
  typeWorkedExample();
  type("Text1", "28");
  type("Text2", "12");
  form_.engine().onYearReportClick();
  ASSERT_TRUE(runUntilTheReportEnds(form_));
  const std::string expected = "Расчеты закончены и произведена их запись в файл! (летнее время: по правилу)\n" +
                               utf8(folder) + "\\" +
                               reportFileName(form_.engine().observerInput(), userDecimalSeparator());
  EXPECT_EQ(textOf(form_, "Label38"), expected);
  EXPECT_EQ(utf8(folder).find('/'), std::string::npos) << "the system's own separators";

  HWND status = control(form_, "Label38");
  const RECT place = placeIn(form_.window(), status);
  RECT client{};
  GetClientRect(form_.window(), &client);
  const ScreenScale& scale = ScreenScale::system();
  EXPECT_GE(place.left, 0);
  EXPECT_LE(place.right, client.right - scale.pixels(kStatusLabel.left));
  EXPECT_LE(place.bottom, client.bottom);
  EXPECT_GE(place.bottom - place.top, 3 * labelTextSize(status, L"x").cy) << "its lines one below another";
  for (const char* input :
       {"Command1", "Image8", "Image9", "Image3", "Image4", "Label10", "Label11", "Text6", "Text11", "Text12"}) {
    const RECT other = placeIn(form_.window(), control(form_, input));
    RECT both{};
    EXPECT_FALSE(IntersectRect(&both, &place, &other)) << input;
  }
  // The z-order from the top: the portrait, the status, then the banner.
  std::vector<HWND> order;
  for (HWND child = GetWindow(form_.window(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    order.push_back(child);
  const auto at = [&](HWND w) { return std::find(order.begin(), order.end(), w) - order.begin(); };
  EXPECT_LT(at(status), at(control(form_, "Image1"))) << "in front of the banner";
  EXPECT_LT(at(control(form_, "Image10")), at(status)) << "behind the portrait";
  std::error_code ignored;
  std::filesystem::remove_all(top, ignored);
}

// Shift+F5 checks the follow item and starts following; the fixes the
// follower posts fill the fields; the check stays through the language's
// new texts, and choosing the item again takes it off.
TEST_F(Form1Test, ShiftF5FollowsWithTheItemChecked) {
  // A source that refuses: the fixes come from the test.
  ASSERT_TRUE(settings_.write(kGpsSourceKey, "tcp:127.0.0.1:9"));
  type("Text6", "3");
  std::size_t row = 0;
  while (kMenuCommands[row].command != MenuCommand::gpsFollow) ++row;
  std::size_t languageRow = 0;
  while (kMenuCommands[languageRow].command != MenuCommand::language) ++languageRow;
  HMENU menu = GetSystemMenu(form_.window(), FALSE);
  ASSERT_NE(menu, nullptr);
  const auto checked = [&] { return (GetMenuState(menu, menuCommandId(row), MF_BYCOMMAND) & MF_CHECKED) != 0; };
  EXPECT_FALSE(checked());

  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  key(WM_KEYDOWN, VK_F5);
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  EXPECT_TRUE(form_.engine().gpsFollowing());
  EXPECT_TRUE(checked());

  auto reading = std::make_unique<GpsReading>(
      GpsReading{GpsFix{68.0 + 58.62 / 60.0, 33.0 + 5.78 / 60.0, UtcDateTime{2026, 12, 24, 9, 0, 0}}, {}});
  ASSERT_TRUE(PostMessageW(form_.window(), kGpsFollowMessage, 0, reinterpret_cast<LPARAM>(reading.get())));
  reading.release();
  runPending(form_);
  EXPECT_EQ(textOf(form_, "Text4") + " " + textOf(form_, "Text7"), "68 59");
  EXPECT_EQ(textOf(form_, "Text1") + "." + textOf(form_, "Text2"), "24.12");
  EXPECT_EQ(textOf(form_, "Label1"), form_.engine().state().results.sunrise) << "computed";

  for (int i = 0; i < 2; ++i) {
    SendMessageW(form_.window(), WM_SYSCOMMAND, menuCommandId(languageRow), 0);
    runPending(form_);
    EXPECT_TRUE(checked()) << "after the texts of language " << i;
  }
  SendMessageW(form_.window(), WM_TIMER, 3, 0);
  SendMessageW(form_.window(), WM_SYSCOMMAND, menuCommandId(row), 0);
  runPending(form_);
  EXPECT_FALSE(form_.engine().gpsFollowing());
  EXPECT_FALSE(checked());
  EXPECT_EQ(textOf(form_, "Label38"), "Слежение за GPS выключено.");
}

}  // namespace
}  // namespace sunrise::win32
