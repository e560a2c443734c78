/*
 * Runs a modeless dialog that acts as a modal one by disabling its owner. The dialog procedure
 * finds its object through DWLP_USER and passes commands to onCommand, which reports them as
 * events; the answer comes back through showView. The owner's message loop has to offer its
 * messages to preview before it dispatches them. Once box_ is null, showView, preview and close do
 * nothing.
 */
#include "win32/place_box.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "texts/texts.h"
#include "win32/dialog_template.h"
#include "win32/wide_text.h"

namespace sunrise::win32 {

namespace {

// The ordinals a dialog template takes in place of the names of the system's control classes.
constexpr std::uint16_t kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kListBox = 0x83;

}  // namespace

PlaceBox::PlaceBox(HWND owner, Events events) : owner_(owner), events_(std::move(events)) {
  DialogTemplate t;
  // 340 × 218 dialog units: rows of 90 characters or so, ten of them, on a
  // 1024 × 768 screen at 144 dots per inch; a longer row scrolls.
  t.box(6, 340, 218, wide(text(Text::placeBoxTitle)));
  t.item(SS_LEFT | SS_NOPREFIX, 7, 7, 326, 9, 0xFFFF, kStatic, wide(text(Text::placeNameLabel)));
  t.item(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 18, 326, 13, kPlaceNameId, kEdit, L"");
  t.item(LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP, 7, 36, 326, 136,
         kPlaceRowsId, kListBox, L"");
  t.item(SS_LEFT | SS_NOPREFIX, 7, 176, 326, 18, kPlaceMessageId, kStatic, L"");
  t.item(BS_DEFPUSHBUTTON | WS_TABSTOP, 214, 198, 56, 14, IDOK, kButton, wide(text(Text::placeTakeButton)));
  t.item(BS_PUSHBUTTON | WS_TABSTOP, 277, 198, 56, 14, IDCANCEL, kButton, wide(text(Text::cancelButton)));
  // WM_INITDIALOG arrives before this call returns, so procedure has already set box_ by then. The
  // window keeps this pointer, so the object must stay where it is.
  box_ = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), t.get(), owner, procedure,
                                    reinterpret_cast<LPARAM>(this));
  // The owner is disabled only once the box exists; after a failure it stays usable.
  if (box_ == nullptr) return;
  EnableWindow(owner_, FALSE);
  ShowWindow(box_, SW_SHOW);
  SetFocus(GetDlgItem(box_, kPlaceNameId));
}

PlaceBox::~PlaceBox() { close(); }

void PlaceBox::close() {
  if (box_ == nullptr) return;
  // Cleared first, so that a second close, or a message sent while the window is destroyed, finds
  // no box.
  HWND box = std::exchange(box_, nullptr);
  // From here procedure ignores what the dying window still receives, and no event is raised.
  SetWindowLongPtrW(box, DWLP_USER, 0);
  // The owner first, so that it is the window activated when the box goes.
  EnableWindow(owner_, TRUE);
  DestroyWindow(box);
}

void PlaceBox::showView(const PlaceBoxView& view) {
  if (box_ == nullptr) return;
  HWND name = GetDlgItem(box_, kPlaceNameId);
  // The field is written only when it differs, so the caret stays put while the user types.
  if (const std::wstring typed = wide(view.typed); windowText(name) != typed) {
    // SetWindowTextW sends EN_CHANGE before it returns; the flag keeps onCommand from reporting
    // this text as typed.
    showing_ = true;
    SetWindowTextW(name, typed.c_str());
    SendMessageW(name, EM_SETSEL, typed.size(), typed.size());
    showing_ = false;
  }
  HWND rows = GetDlgItem(box_, kPlaceRowsId);
  // Drawing is off while the rows are replaced, to avoid flicker; it must be turned on again
  // below, followed by a repaint.
  SendMessageW(rows, WM_SETREDRAW, FALSE, 0);
  SendMessageW(rows, LB_RESETCONTENT, 0, 0);
  // The widest row sets how far the list scrolls sideways.
  HDC dc = GetDC(rows);
  // A fresh DC holds the system font; the list's own font is needed for true widths.
  const HGDIOBJ font = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(rows, WM_GETFONT, 0, 0)));
  int widest = 0;
  for (const std::string& row : view.rows) {
    const std::wstring shown = wide(row);
    SendMessageW(rows, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    SIZE size{};
    GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
    widest = std::max(widest, static_cast<int>(size.cx));
  }
  SelectObject(dc, font);
  ReleaseDC(rows, dc);
  // A list box does not work out its scroll width itself. The 8 pixels are room after the widest
  // row: 500 gives 508.
  SendMessageW(rows, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 8), 0);
  if (!view.rows.empty()) SendMessageW(rows, LB_SETCURSEL, 0, 0);
  SendMessageW(rows, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(rows, nullptr, TRUE);
  EnableWindow(GetDlgItem(box_, IDOK), view.rows.empty() ? FALSE : TRUE);
  SetDlgItemTextW(box_, kPlaceMessageId, wide(view.message).c_str());
}

bool PlaceBox::preview(MSG& message) {
  if (box_ == nullptr) return false;
  if (message.message == WM_KEYDOWN && (message.wParam == VK_DOWN || message.wParam == VK_UP) &&
      message.hwnd == GetDlgItem(box_, kPlaceNameId)) {
    HWND rows = GetDlgItem(box_, kPlaceRowsId);
    const auto count = static_cast<int>(SendMessageW(rows, LB_GETCOUNT, 0, 0));
    if (count > 0) {
      const auto current = static_cast<int>(SendMessageW(rows, LB_GETCURSEL, 0, 0));
      // With ten rows, Down on row 9 stays at 9. With no row chosen the current one is -1, and
      // either key leads to row 0.
      const int next = std::clamp(current + (message.wParam == VK_DOWN ? 1 : -1), 0, count - 1);
      SendMessageW(rows, LB_SETCURSEL, static_cast<WPARAM>(next), 0);
    }
    // The key is taken even when the list is empty, so the arrows do not move the caret in the
    // name.
    return true;
  }
  // IsDialogMessageW dispatches what it handles, so the caller must not dispatch that message
  // again.
  return IsDialogMessageW(box_, &message) != FALSE;
}

void PlaceBox::takeChosenRow() {
  const LRESULT row = SendDlgItemMessageW(box_, kPlaceRowsId, LB_GETCURSEL, 0, 0);
  if (row == LB_ERR || !events_.chosen) return;
  // The list is made without LBS_SORT, so its row number is also the index into the rows of the
  // view shown.
  events_.chosen(static_cast<std::size_t>(row));
}

// Each event is the handler's last step: the engine may close the box in it.
bool PlaceBox::onCommand(int id, int code) {
  if (id == kPlaceNameId && code == EN_CHANGE) {
    if (!showing_ && events_.typed) events_.typed(utf8(windowText(GetDlgItem(box_, kPlaceNameId))));
    return true;
  }
  if (id == kPlaceRowsId && code == LBN_DBLCLK) {
    takeChosenRow();
    return true;
  }
  if (id == IDOK) {
    takeChosenRow();
    return true;
  }
  if (id == IDCANCEL) {
    // Cancelling only reports; the window stays until close or the destructor is called.
    if (events_.closed) events_.closed();
    return true;
  }
  return false;
}

INT_PTR CALLBACK PlaceBox::procedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(box, DWLP_USER, lParam);
    auto* self = reinterpret_cast<PlaceBox*>(lParam);
    self->box_ = box;
    return FALSE;  // the focus is set by the maker
  }
  auto* self = reinterpret_cast<PlaceBox*>(GetWindowLongPtrW(box, DWLP_USER));
  // Null before WM_INITDIALOG, as messages can come earlier, and again after close.
  if (self == nullptr) return FALSE;
  if (message == WM_COMMAND) return self->onCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
  return FALSE;
}

}  // namespace sunrise::win32
