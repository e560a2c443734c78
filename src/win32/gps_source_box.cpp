/*
 * Asks for a GPS source in a modal dialog built in memory and gives back the trimmed text, or
 * nothing when the user cancels. The text travels both ways through a BoxState on the caller's
 * stack: the dialog keeps its address in DWLP_USER, fills the edit from it at the start and writes
 * to it on OK. The call returns only once the dialog has ended, so the state outlives it.
 */
#include "win32/gps_source_box.h"

#include <cstdint>
#include <vector>

#include "texts/texts.h"
#include "win32/dialog_template.h"
#include "win32/wide_text.h"

namespace sunrise::win32 {

namespace {

constexpr int kTextId = 101;

struct BoxState {
  std::wstring text;
};

INT_PTR CALLBACK boxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrW(box, DWLP_USER, lParam);
      const auto* state = reinterpret_cast<const BoxState*>(lParam);
      SetDlgItemTextW(box, kTextId, state->text.c_str());
      SendDlgItemMessageW(box, kTextId, EM_SETSEL, 0, -1);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        auto* state = reinterpret_cast<BoxState*>(GetWindowLongPtrW(box, DWLP_USER));
        const int length = GetWindowTextLengthW(GetDlgItem(box, kTextId));
        // One more than the length, for the terminating null that GetDlgItemTextW writes; the
        // resize then drops it. A text of 4 characters takes a buffer of 5.
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        GetDlgItemTextW(box, kTextId, text.data(), length + 1);
        text.resize(static_cast<std::size_t>(length));
        state->text = text;
        EndDialog(box, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(box, IDCANCEL);
        return TRUE;
      }
      break;
    default:
      break;
  }
  return FALSE;
}

std::string trimmed(std::string text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<std::string> showGpsSourceBox(HWND owner, const std::string& current) {
  DialogTemplate t;
  t.box(4, 260, 112, wide(text(Text::gpsSourceTitle)));
  t.item(SS_LEFT, 7, 7, 246, 56, 0xFFFF, 0x82, wide(text(Text::gpsSourcePromptWindows)));
  t.item(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 68, 246, 14, kTextId, 0x81, L"");
  t.item(BS_DEFPUSHBUTTON | WS_TABSTOP, 146, 90, 50, 14, IDOK, 0x80, L"OK");
  t.item(BS_PUSHBUTTON | WS_TABSTOP, 203, 90, 50, 14, IDCANCEL, 0x80, wide(text(Text::cancelButton)));

  BoxState state{wide(current)};
  const INT_PTR answer = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), t.get(), owner, boxProcedure,
                                                 reinterpret_cast<LPARAM>(&state));
  // Cancel and a dialog that could not be made both end here; OK with a blank field gives an empty
  // string instead.
  if (answer != IDOK) return std::nullopt;
  return trimmed(utf8(state.text));
}

}  // namespace sunrise::win32
