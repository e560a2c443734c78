/*
 * Creates an EDIT control and subclasses it so that user input is filtered before the edit sees
 * it. Typed characters go through onChar and pastes through paste, both with the field that
 * travels as the subclass's reference data. Text set by the program with WM_SETTEXT does not pass
 * the filter.
 */
#include "win32/field_edit.h"

#include <commctrl.h>

#include <string>

#include "input/fields.h"
#include "input/key_filters.h"
#include "win32/control_ids.h"
#include "win32/wide_text.h"

namespace sunrise::win32 {
namespace {

constexpr UINT_PTR kSubclassId = 1;

// Gives an empty text when the clipboard holds no Unicode text, is held open by another program or
// cannot be locked. Once opened it is closed on either outcome, since other programs cannot use it
// until then.
std::wstring clipboardText(HWND owner) {
  std::wstring text;
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data)); chars != nullptr) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void paste(HWND edit, Field field) {
  // EM_REPLACESEL changes even a read-only edit, so the state has to be tested here.
  if ((GetWindowLongW(edit, GWL_STYLE) & ES_READONLY) != 0 || !IsWindowEnabled(edit)) return;
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const std::size_t length = static_cast<std::size_t>(GetWindowTextLengthW(edit));
  // The characters that stay once the selection is replaced: 5 in the edit with 2 selected leave
  // 3.
  const std::size_t kept = length - (end > start ? end - start : 0);
  const std::string taken = filterPastedText(field, utf8(clipboardText(edit)), kept);
  if (taken.empty()) return;
  const std::wstring text = wide(taken);
  // TRUE lets the user undo the paste.
  SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

// A typed character: control characters (the editing keys Ctrl+C, Ctrl+X,
// Ctrl+Z, Ctrl+V and backspace) go to the edit as they are; any other
// passes the field's filter.
LRESULT onChar(HWND edit, Field field, WPARAM wParam, LPARAM lParam) {
  const auto unit = static_cast<wchar_t>(wParam);
  if (unit < L' ') return DefSubclassProc(edit, WM_CHAR, wParam, lParam);
  if (unit >= 0xD800 && unit <= 0xDFFF) return 0;  // half of a character no code page of the fields has
  const TypedCharacter typed = filterTypedCharacter(field, utf8(std::wstring_view(&unit, 1)));
  if (typed.code == 0) return 0;
  if (typed.code == kBackspace) return DefSubclassProc(edit, WM_CHAR, VK_BACK, lParam);
  const std::wstring upper = wide(typed.text);
  // WM_CHAR carries a single UTF-16 unit, so a filtered text of any other length is dropped.
  if (upper.size() != 1) return 0;
  return DefSubclassProc(edit, WM_CHAR, upper.front(), lParam);
}

LRESULT CALLBACK fieldProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  const auto field = static_cast<Field>(data);
  switch (message) {
    case WM_CHAR:
      return onChar(edit, field, wParam, lParam);
    case WM_PASTE:
      paste(edit, field);
      // The message ends here; passed on, the edit would insert the clipboard's text a second
      // time, unfiltered.
      return 0;
    case WM_KEYDOWN:
      // Shift+Insert, which the edit may paste with without WM_PASTE.
      if (wParam == VK_INSERT && GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0) {
        paste(edit, field);
        return 0;
      }
      break;
    case WM_NCDESTROY:
      // The subclass has to come off before the window is gone; the message then still goes down
      // the chain.
      RemoveWindowSubclass(edit, fieldProcedure, kSubclassId);
      break;
    default:
      break;
  }
  return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace

HWND createFieldEdit(HWND parent, Field field, RECT place, HFONT font) {
  const FieldRow& row = fieldRow(field);
  const std::wstring start = wide(row.startText);
  HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", start.c_str(),
                              WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL,
                              place.left, place.top, place.right - place.left, place.bottom - place.top, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId(row.control))), nullptr,
                              nullptr);
  if (edit == nullptr) return nullptr;
  SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // Text inside the small field without the edit's wide margins.
  SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(1, 1));
  // A maxLength of 0 leaves the edit's default limit; sending 0 would raise it to the largest
  // possible.
  if (row.maxLength > 0) SendMessageW(edit, EM_LIMITTEXT, row.maxLength, 0);
  SetWindowSubclass(edit, fieldProcedure, kSubclassId, static_cast<DWORD_PTR>(field));
  return edit;
}

}  // namespace sunrise::win32
