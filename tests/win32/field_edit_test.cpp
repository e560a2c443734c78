/*
 * Sends keyboard and clipboard messages straight to single edit controls and compares the text
 * left in them with tables of expected results. Most tests make one control per case inside a bare
 * parent window and destroy it before the next. The parent also records notifications, which show
 * whether a keystroke really changed the text. Paste is tried by message, by control character and
 * by key, with the same result expected each time.
 */
#include "win32/field_edit.h"

#include <gtest/gtest.h>

#include <string>

#include "input/fields.h"
#include "test_window.h"
#include "win32/control_ids.h"
#include "win32/wide_text.h"

namespace sunrise::win32 {
namespace {

using testing::TestWindow;

// Types the characters one by one, as WM_CHAR messages from the keyboard.
std::wstring typed(HWND edit, std::wstring_view characters) {
  // SendMessageW returns after the control has handled the character, so each one meets the text
  // its predecessors left and no message loop is needed.
  for (wchar_t c : characters) SendMessageW(edit, WM_CHAR, c, 1);
  return windowText(edit);
}

HWND fieldIn(const TestWindow& window, Field field) {
  return createFieldEdit(window.window(), field, {0, 0, 60, 20}, nullptr);
}

TEST(FieldEdit, IsAnEditWithTheFieldsIdAndStartText) {
  TestWindow window;
  if (!window) skipWithoutWindows();
  for (const FieldRow& row : kFields) {
    HWND edit = fieldIn(window, row.field);
    ASSERT_NE(edit, nullptr);
    wchar_t className[16] = L"";
    GetClassNameW(edit, className, 16);
    EXPECT_STREQ(className, L"Edit") << row.control;
    EXPECT_EQ(GetDlgCtrlID(edit), controlId(row.control));
    EXPECT_EQ(windowText(edit), wide(row.startText));
    DestroyWindow(edit);
  }
}

TEST(FieldEdit, TypedCharactersPassTheFieldsFilter) {
  TestWindow window;
  if (!window) skipWithoutWindows();
  struct Case {
    Field field;
    std::wstring keys;
    std::wstring text;
  };
  const Case cases[] = {
      {Field::day, L"1a2", L"12"},             // digits only, two at most
      {Field::day, L"123", L"12"},
      {Field::year, L"2024x5", L"2024"},
      {Field::zone, L"-3+", L"-3"},
      {Field::zone, L"123456789", L"123456789"},  // no longest text
      {Field::latitudeSide, L"n", L"N"},        // upper-cased
      {Field::latitudeSide, L"e", L""},
      {Field::latitudeSide, L"\u0441", L""},    // Cyrillic с is not Latin S
      {Field::longitudeSide, L"w", L"W"},
      {Field::longitudeSide, L"N", L""},
      {Field::summerTime, L"21", L"1"},
      {Field::twilight, L"\b\b-7", L"-7"},     // backspace erases the start text
      {Field::twilight, L"5", L"-6"},
      {Field::month, L"1\b2", L"2"},
  };
  for (const Case& c : cases) {
    HWND edit = fieldIn(window, c.field);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    // A collapsed selection at 2 puts the caret behind a two-character start text. For twilight's
    // "-6", two backspaces then erase it and "-7" goes in, while a lone "5" leaves "-6" as it was.
    if (!fieldRow(c.field).startText.empty()) SendMessageW(edit, EM_SETSEL, 2, 2);
    EXPECT_EQ(typed(edit, c.keys), c.text) << fieldRow(c.field).control;
    DestroyWindow(edit);
  }
}

TEST(FieldEdit, ChangesOfTheTextReachTheParent) {
  TestWindow window;
  if (!window) skipWithoutWindows();
  HWND edit = fieldIn(window, Field::day);
  // Emptied after creation, so that only notifications caused by the typing below are looked at.
  window.notifications.clear();
  typed(edit, L"x");
  for (const testing::Notification& n : window.notifications) EXPECT_NE(n.code, EN_CHANGE);
  typed(edit, L"7");
  bool changed = false;
  for (const testing::Notification& n : window.notifications)
    changed = changed || (n.code == EN_CHANGE && n.id == controlId("Text1"));
  EXPECT_TRUE(changed);
}

bool putOnClipboard(HWND owner, const std::wstring& text) {
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  // The clipboard requires movable memory, and the extra character is for the terminating null,
  // which text.copy does not write.
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  if (data == nullptr) {
    CloseClipboard();
    return false;
  }
  auto* chars = static_cast<wchar_t*>(GlobalLock(data));
  text.copy(chars, text.size());
  chars[text.size()] = L'\0';
  GlobalUnlock(data);
  // Once this succeeds the system owns the block, so it must not be freed here.
  const bool put = SetClipboardData(CF_UNICODETEXT, data) != nullptr;
  CloseClipboard();
  return put;
}

TEST(FieldEdit, PastedTextPassesTheFilterAndTheLength) {
  TestWindow window;
  if (!window) skipWithoutWindows();
  struct Case {
    Field field;
    std::wstring pasted;
    std::wstring text;
  };
  // The filter works before the length limit: "20ab24" cut to four first would leave "20ab" and so
  // "20", not the expected "2024".
  const Case cases[] = {
      {Field::year, L"20ab24\r\n", L"2024"},
      {Field::year, L"123456", L"1234"},
      {Field::latitudeSide, L"sn", L"S"},
      {Field::day, L"\u0441\u0435\u043c\u044c", L""},
      {Field::zone, L" -11 ", L"-11"},
  };
  for (const Case& c : cases) {
    if (!putOnClipboard(window.window(), c.pasted)) GTEST_SKIP() << "no clipboard on this system";
    HWND edit = fieldIn(window, c.field);
    SendMessageW(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(windowText(edit), c.text) << fieldRow(c.field).control;
    // Ctrl+V comes as its control character and pastes the same way.
    SetWindowTextW(edit, L"");
    SendMessageW(edit, WM_CHAR, 0x16, 1);
    EXPECT_EQ(windowText(edit), c.text) << fieldRow(c.field).control << " Ctrl+V";
    // Shift+Insert too.
    SetWindowTextW(edit, L"");
    // A sent key message does not change the thread's key state, so Shift is set there by hand;
    // 0x80 is the bit for a key held down. It is cleared afterwards, or later cases would run with
    // Shift still down.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    SendMessageW(edit, WM_KEYDOWN, VK_INSERT, 1);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(windowText(edit), c.text) << fieldRow(c.field).control << " Shift+Insert";
    DestroyWindow(edit);
  }
}

}  // namespace
}  // namespace sunrise::win32
