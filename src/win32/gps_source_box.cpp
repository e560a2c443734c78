#include "win32/gps_source_box.h"

#include <cstdint>
#include <vector>

#include "texts/texts.h"
#include "win32/wide_text.h"

namespace sunrise::win32 {

namespace {

constexpr int kTextId = 101;

// A dialog template in memory: DLGTEMPLATE, then its items, each aligned
// to a DWORD, with their texts in UTF-16.
class Template {
 public:
  void word(std::uint16_t w) { data_.push_back(w); }
  void dword(std::uint32_t d) {
    word(static_cast<std::uint16_t>(d & 0xFFFF));
    word(static_cast<std::uint16_t>(d >> 16));
  }
  void text(std::wstring_view t) {
    for (wchar_t c : t) word(static_cast<std::uint16_t>(c));
    word(0);
  }
  void align() {
    if (data_.size() % 2 != 0) word(0);
  }
  void item(std::uint32_t style, short x, short y, short cx, short cy, std::uint16_t id, std::uint16_t kind,
            std::wstring_view caption) {
    align();
    dword(style | WS_CHILD | WS_VISIBLE);
    dword(0);
    for (short v : {x, y, cx, cy}) word(static_cast<std::uint16_t>(v));
    word(id);
    word(0xFFFF);
    word(kind);  // 0x80 button, 0x81 edit, 0x82 static
    text(caption);
    word(0);  // no creation data
  }
  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(data_.data()); }
  std::vector<std::uint16_t>& data() { return data_; }

 private:
  std::vector<std::uint16_t> data_;
};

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
  Template t;
  // The box, in dialog units, with the system's message font.
  t.dword(DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU);
  t.dword(0);
  t.word(4);  // items
  t.word(0);
  t.word(0);
  t.word(260);
  t.word(112);
  t.word(0);  // no menu
  t.word(0);  // the standard class
  t.text(wide(text(Text::gpsSourceTitle)));
  t.word(9);
  t.text(L"Segoe UI");
  t.item(SS_LEFT, 7, 7, 246, 56, 0xFFFF, 0x82, wide(text(Text::gpsSourcePromptWindows)));
  t.item(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 68, 246, 14, kTextId, 0x81, L"");
  t.item(BS_DEFPUSHBUTTON | WS_TABSTOP, 146, 90, 50, 14, IDOK, 0x80, L"OK");
  t.item(BS_PUSHBUTTON | WS_TABSTOP, 203, 90, 50, 14, IDCANCEL, 0x80, wide(text(Text::cancelButton)));

  BoxState state{wide(current)};
  const INT_PTR answer = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), t.get(), owner, boxProcedure,
                                                 reinterpret_cast<LPARAM>(&state));
  if (answer != IDOK) return std::nullopt;
  return trimmed(utf8(state.text));
}

}  // namespace sunrise::win32
