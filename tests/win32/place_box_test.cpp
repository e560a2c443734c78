/*
 * Drives the place box in a real main window: keys pass through the form's own dispatch, and the
 * outcome is read back from the controls with plain Win32 calls. The fixture puts the form on fake
 * system services, self-answering message boxes and a registry key named after the process, and
 * hands the engine a short list of places. A test opens the box by Ctrl+F or the menu command,
 * types a name, then looks at the rows, the message and the main window's fields. SetUp has to
 * create the window first, because the helpers find the controls through its handle.
 */
#include "win32/place_box.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "test_window.h"
#include "window/fake_window_services.h"
#include "window/few_places.h"
#include "win32/control_ids.h"
#include "win32/form1.h"
#include "win32/modal_boxes.h"
#include "win32/settings_store.h"
#include "win32/wide_text.h"

namespace sunrise::win32 {
namespace {

// Empties the thread's queue and returns at once when nothing is waiting. The null window takes
// messages of the place box as well as of the form.
void runPending(Form1& form) {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) form.dispatch(message);
}

// Answers at once where a real box would wait for the user and hang the test, and keeps the texts
// so that a test can require that none was shown.
class AnsweringBoxes : public Win32ModalBoxes {
 public:
  AnsweringBoxes() : Win32ModalBoxes(GetModuleHandleW(nullptr)) {}
  int messageBox(HWND, std::string_view text, MessageIcon, MessageButtons buttons) override {
    messages.emplace_back(text);
    return buttons == MessageButtons::ok ? kAnswerOk : kAnswerYes;
  }
  std::vector<std::string> messages;
};

// A RECT is laid out as two POINTs, so one call moves both corners from the screen to the parent's
// client area. With the client area starting at (100, 200), a child at (110, 220)-(210, 240)
// becomes (10, 20)-(110, 40), which can be compared with GetClientRect.
RECT placeIn(HWND parent, HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The size of a control's text in its font: on one line, or wrapped at the
// control's width.
SIZE textSize(HWND control, bool wrapped) {
  const std::wstring text = windowText(control);
  HDC dc = GetDC(control);
  // A fresh device context holds the system font, so measuring without the control's own font
  // would give the wrong size.
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT client{};
  GetClientRect(control, &client);
  // With DT_CALCRECT nothing is drawn: a single line widens the rectangle from 0 to the text's
  // width, while wrapped text keeps the given width and grows downwards.
  RECT r{0, 0, wrapped ? client.right : 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
            DT_CALCRECT | DT_NOPREFIX | (wrapped ? DT_WORDBREAK : DT_SINGLELINE));
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return {r.right - r.left, r.bottom - r.top};
}

// Saves the window as the screen shows it, as a BMP file, to look at.
void savePicture(HWND window, const std::wstring& path) {
  // The pixels are copied from the screen, not asked of the window, so it must be visible, painted
  // and not covered by another one.
  RECT r{};
  GetWindowRect(window, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  // A positive height stores the rows bottom-up, the order a BMP file has, so the bits can be
  // written out as they lie in memory.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  // GDI may still hold the copy in its batch; the flush completes it before the bits are read
  // directly.
  GdiFlush();
  // Rows are padded to a multiple of 4 bytes: 101 pixels take 303 bytes, and (303 + 3) & ~3 gives
  // 304.
  const DWORD stride = static_cast<DWORD>((width * 3 + 3) & ~3);
  const DWORD size = stride * static_cast<DWORD>(height);
  BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + size), 0, 0,
                        sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
  if (FILE* out = _wfopen(path.c_str(), L"wb")) {
    std::fwrite(&file, sizeof(file), 1, out);
    std::fwrite(&info.bmiHeader, sizeof(info.bmiHeader), 1, out);
    std::fwrite(bits, 1, size, out);
    std::fclose(out);
  }
  // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
  // back first.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

// Lets the windows paint.
void settle(Form1& form) {
  // One pass is not enough, since handling messages can bring new ones; ten rounds with 20 ms
  // pauses give at least about 200 ms.
  for (int i = 0; i < 10; ++i) {
    runPending(form);
    Sleep(20);
  }
}

// The main window with the few places as its list, in each language; the
// place box waits for nothing, so the test works it at once.
class PlaceBoxWindowTest : public ::testing::TestWithParam<Language> {
 protected:
  // Runs after form_ is constructed but before SetUp creates its window, so the language is
  // already set when the controls are made.
  PlaceBoxWindowTest() {
    setLanguage(GetParam());
    system_.existingFiles.insert("/opt/voskhod/bin/places.tsv");
    // The reader ignores the path it is given and succeeds without touching a file. Whether the
    // list counts as missing therefore depends on existingFiles alone.
    form_.engine().readPlacesWith([](const std::string&, std::string&) -> std::optional<places::PlaceSearch> {
      return places::PlaceSearch(sunrise::testing::fewPlaces());
    });
  }
  // The window is created here and not in the constructor because the skipping macro returns from
  // the function it stands in. After a skip or a fatal failure here the test body does not run,
  // but TearDown does.
  void SetUp() override {
    if (!form_.create()) {
      skipWithoutWindows();
      return;
    }
    form_.show(SW_SHOWNOACTIVATE);
    runPending(form_);
  }
  // The language is shared by the whole process, so it is put back for the tests that follow.
  void TearDown() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, settingsKey_.c_str());
    setLanguage(Language::russian);
  }

  HWND control(std::string_view name) const { return GetDlgItem(form_.window(), controlId(name)); }
  std::string textOf(std::string_view name) const { return utf8(windowText(control(name))); }
  // Null while no box is open, which is how the tests see that it has closed. The handle is asked
  // for anew on each call because the box comes and goes within a test.
  HWND box() const { return form_.placeBox() ? form_.placeBox()->window() : nullptr; }
  HWND item(int id) const { return GetDlgItem(box(), id); }
  std::string itemText(int id) const { return utf8(windowText(item(id))); }

  // A key as the message loop takes it from the control, with Ctrl held
  // or not.
  void press(HWND to, WPARAM key, bool control = false) {
    // Whether Ctrl is down is read from the thread's key state, not from the WM_KEYDOWN message,
    // so the state is set around the dispatch; 0x80 is the bit for a held key. It is restored
    // before the pending messages run, so they do not see Ctrl held.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    const BYTE before = keys[VK_CONTROL];
    keys[VK_CONTROL] = control ? 0x80 : 0;
    SetKeyboardState(keys);
    MSG m{to, WM_KEYDOWN, key, 1, 0, {}};
    form_.dispatch(m);
    keys[VK_CONTROL] = before;
    SetKeyboardState(keys);
    runPending(form_);
  }
  void typeName(std::string_view typed) {
    // Sends the characters straight to the name field, one UTF-16 unit at a time, so Cyrillic can
    // be typed whatever the keyboard layout.
    for (wchar_t c : wide(typed)) SendMessageW(item(kPlaceNameId), WM_CHAR, c, 1);
    runPending(form_);
  }
  std::vector<std::string> rows() const {
    std::vector<std::string> out;
    const auto count = static_cast<int>(SendMessageW(item(kPlaceRowsId), LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      const auto length = static_cast<std::size_t>(SendMessageW(item(kPlaceRowsId), LB_GETTEXTLEN, i, 0));
      // LB_GETTEXT writes a closing null that LB_GETTEXTLEN does not count: a row of 8 characters
      // needs room for 9 and is then cut back to 8.
      std::wstring text(length + 1, L'\0');
      SendMessageW(item(kPlaceRowsId), LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
      text.resize(length);
      out.push_back(utf8(text));
    }
    return out;
  }
  // Reads latitude, longitude and zone in that order, which is not the order of the control
  // numbers: "68 59 N 33 06 E zone 3" comes from Text4, 7, 9, 5, 8, 10 and 6.
  std::string position() const {
    return textOf("Text4") + " " + textOf("Text7") + " " + textOf("Text9") + " " + textOf("Text5") + " " +
           textOf("Text8") + " " + textOf("Text10") + " zone " + textOf("Text6");
  }
  // The variable holds the start of a file name, not just a folder: "C:\pics\box" with "-missing"
  // in the English run gives "C:\pics\box-missing-en.bmp". Without the variable nothing is saved.
  void saveWhereAsked(const char* what) {
    const char* folder = std::getenv("SUNRISE_PLACE_BOX_PICTURE");
    if (folder == nullptr) return;
    settle(form_);
    savePicture(box(), wide(std::string(folder) + what + (GetParam() == Language::english ? "-en" : "-ru") + ".bmp"));
  }

  // The order of these members matters: settings_ is built from settingsKey_, and form_ comes last
  // so that it is built after the objects handed to it and destroyed before them.
  sunrise::testing::FakeSystemServices system_;
  AnsweringBoxes boxes_;
  const std::wstring settingsKey_ = L"Software\\VoskhodTest-PlaceBox-" + std::to_wstring(GetCurrentProcessId());
  RegistrySettingsStore settings_{settingsKey_};
  Form1 form_{GetModuleHandleW(nullptr), system_, boxes_, settings_};
};

TEST_P(PlaceBoxWindowTest, CtrlFOpensTheBoxTypingListsThePlacesAndEnterFillsTheFields) {
  press(control("Text1"), 'F');
  EXPECT_EQ(box(), nullptr) << "an F alone is typed, not the item's key";
  press(control("Text1"), 'F', true);
  ASSERT_NE(box(), nullptr);
  EXPECT_TRUE(IsWindowVisible(box()));
  EXPECT_EQ(GetWindow(box(), GW_OWNER), form_.window());
  EXPECT_FALSE(IsWindowEnabled(form_.window())) << "modal to the window";
  EXPECT_EQ(itemText(kPlaceMessageId), text(Text::placeTypeHint));
  EXPECT_FALSE(IsWindowEnabled(item(IDOK)));

  // The Cyrillic name is typed in the English run too: the search must find it in either language,
  // while the row is shown in the window's own.
  typeName("Мур");
  const bool english = GetParam() == Language::english;
  EXPECT_EQ(rows(), std::vector<std::string>{
                        english ? "Murmansk, Russia, Murmansk Oblast — 68°59′ N 33°06′ E, zone 3, Europe/Moscow"
                                : "Мурманск, Россия, Мурманская область — 68°59′ N 33°06′ E, пояс 3, Europe/Moscow"});
  // The first row is selected without an arrow key, so Enter alone can take it.
  EXPECT_EQ(SendMessageW(item(kPlaceRowsId), LB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(itemText(kPlaceNameId), "Мур");
  EXPECT_TRUE(IsWindowEnabled(item(IDOK)));
  press(item(kPlaceNameId), VK_RETURN);
  EXPECT_EQ(box(), nullptr);
  EXPECT_TRUE(IsWindowEnabled(form_.window()));
  EXPECT_EQ(position(), "68 59 N 33 06 E zone 3");
  EXPECT_TRUE(textOf("Label38").starts_with(english ? "Place: Murmansk, Russia — " : "Место: Мурманск, Россия — "))
      << textOf("Label38");
  EXPECT_TRUE(IsWindowVisible(control("Label38")));
  EXPECT_TRUE(boxes_.messages.empty());
}

TEST_P(PlaceBoxWindowTest, DownAndADoubleClickTakeAnotherRow) {
  form_.engine().onMenuCommand(MenuCommand::place);
  runPending(form_);
  ASSERT_NE(box(), nullptr);
  typeName("M");
  const std::vector<std::string> found = rows();
  ASSERT_EQ(found.size(), 2u) << "Murmansk and Mumbai";
  press(item(kPlaceNameId), VK_DOWN);
  EXPECT_EQ(SendMessageW(item(kPlaceRowsId), LB_GETCURSEL, 0, 0), 1);
  // Stands in for the mouse: this is the notification a list sends its parent on a double click.
  // The row taken is the selected one, row 1 after the Down key.
  SendMessageW(box(), WM_COMMAND, MAKEWPARAM(kPlaceRowsId, LBN_DBLCLK), reinterpret_cast<LPARAM>(item(kPlaceRowsId)));
  runPending(form_);
  EXPECT_EQ(box(), nullptr);
  // The expected text is built from the fields, so the check holds whichever city is in row 1; for
  // Murmansk it looks for "— 68°59′".
  EXPECT_NE(found[1].find("— " + textOf("Text4") + "°" + textOf("Text7") + "′"), std::string::npos)
      << found[1] << " / " << position();
}

TEST_P(PlaceBoxWindowTest, EscapeClosesTheBoxAndLeavesTheFields) {
  press(control("Text1"), 'F', true);
  ASSERT_NE(box(), nullptr);
  // A name is typed before Escape, so the empty field below shows that closing takes nothing over.
  typeName("Syd");
  press(item(kPlaceNameId), VK_ESCAPE);
  EXPECT_EQ(box(), nullptr);
  EXPECT_FALSE(form_.engine().placeBoxOpen());
  EXPECT_TRUE(IsWindowEnabled(form_.window()));
  EXPECT_EQ(textOf("Text4"), "");
  press(control("Text1"), 'F', true);
  EXPECT_NE(box(), nullptr) << "it opens again";
}

TEST_P(PlaceBoxWindowTest, AMissingListIsToldInTheBoxAndItsTextsFit) {
  // Cleared before the box opens. The fixture's reader would still supply places, so the empty
  // rows come from the file's absence.
  system_.existingFiles.clear();
  press(control("Text1"), 'F', true);
  ASSERT_NE(box(), nullptr);
  typeName("Syd");
  EXPECT_TRUE(rows().empty());
  EXPECT_TRUE(itemText(kPlaceMessageId).starts_with(text(Text::placesMissing))) << itemText(kPlaceMessageId);
  EXPECT_FALSE(IsWindowEnabled(item(IDOK)));
  const SIZE message = textSize(item(kPlaceMessageId), true);
  RECT client{};
  GetClientRect(item(kPlaceMessageId), &client);
  EXPECT_LE(message.cy, client.bottom) << "the message's lines all show";
  saveWhereAsked("-missing");
}

// Every control inside the box, its text not cut, the rows inside the
// list, the box on a 1024 × 768 screen. SUNRISE_PLACE_BOX_PICTURE names
// a path to save pictures of the box at, to look at.
TEST_P(PlaceBoxWindowTest, TheBoxsTextsAndRowsFitInIt) {
  press(control("Text1"), 'F', true);
  ASSERT_NE(box(), nullptr);
  typeName("С");
  ASSERT_GE(rows().size(), 2u) << "Санкт-Петербург and Сидней";
  RECT client{};
  GetClientRect(box(), &client);
  for (HWND child = GetWindow(box(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    const RECT r = placeIn(box(), child);
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
        << utf8(windowText(child));
    wchar_t kind[16] = {};
    GetClassNameW(child, kind, 16);
    const bool button = std::wstring_view(kind) == L"Button";
    // The message is left out because it may wrap, and its height is checked in the test of the
    // missing list. Edit fields and the list are only checked for their place in the box.
    if ((std::wstring_view(kind) == L"Static" && GetDlgCtrlID(child) != kPlaceMessageId) || button) {
      const SIZE size = textSize(child, false);
      // A button must be 8 pixels wider than its text: a caption of 60 pixels needs a button of at
      // least 68.
      EXPECT_LE(size.cx + (button ? 8 : 0), r.right - r.left) << utf8(windowText(child));
      EXPECT_LE(size.cy, r.bottom - r.top) << utf8(windowText(child));
    }
  }
  HWND list = item(kPlaceRowsId);
  RECT listClient{};
  GetClientRect(list, &listClient);
  HDC dc = GetDC(list);
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
  for (const std::string& row : rows()) {
    const std::wstring shown = wide(row);
    SIZE size{};
    GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
    // The client width leaves out the list's border and any vertical scroll bar, so a row that
    // passes is not cut by them.
    EXPECT_LE(size.cx, listClient.right) << row;
  }
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  RECT frame{};
  GetWindowRect(box(), &frame);
  EXPECT_LE(frame.right - frame.left, 1024);
  // Leaves 40 pixels of the screen's height free, so the frame may be at most 728 high.
  EXPECT_LE(frame.bottom - frame.top, 768 - 40);
  saveWhereAsked("");
}

// The function gives the runs readable names ending in /Russian and /English in place of an index;
// googletest requires such names to be unique.
INSTANTIATE_TEST_SUITE_P(InBothLanguages, PlaceBoxWindowTest, ::testing::Values(Language::russian, Language::english),
                         [](const ::testing::TestParamInfo<Language>& language) {
                           return language.param == Language::english ? std::string("English") : std::string("Russian");
                         });

}  // namespace
}  // namespace sunrise::win32
