/*
 * Builds the almanac box as a dialog template in memory, runs it modally and refills it in place
 * after each recomputation. showAlmanacBox passes the address of a BoxState to the dialog, and
 * boxProcedure keeps that pointer in DWLP_USER for later messages. Recompute reads the three
 * fields, hands their texts to the caller's function and shows the view it gives back; Close, Esc
 * or the close box ends the dialog.
 */
#include "win32/almanac_box.h"

#include <cstdint>
#include <string>
#include <vector>

#include "texts/texts.h"
#include "win32/dialog_template.h"
#include "win32/wide_text.h"

namespace sunrise::win32 {

namespace {

constexpr std::uint16_t kButton = 0x80, kEdit = 0x81, kStatic = 0x82;

struct BoxState {
  const AlmanacBoxView* view;
  const AlmanacRecompute* recompute;
};

// The buffer has room for the terminating null, which GetDlgItemTextW counts in its limit, and
// resize cuts it off again: for "06:30" length is 5, the buffer 6, the result 5 characters.
std::string fieldText(HWND box, int id) {
  const int length = GetWindowTextLengthW(GetDlgItem(box, id));
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  GetDlgItemTextW(box, id, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return utf8(text);
}

// Every control is written, even with an empty text, so that a warning of the former view does not
// stay beside the new one.
void showView(HWND box, const AlmanacBoxView& view) {
  std::wstring heading;
  for (const AlmanacRow& row : view.rows)
    if (row.section == AlmanacSection::Heading) heading = wide(row.value);
  SetDlgItemTextW(box, kAlmanacHeadingId, heading.c_str());
  SetDlgItemTextW(box, kAlmanacRowsId, almanacRowsText(view.rows).c_str());
  for (const auto& [id, shown] : {std::pair{kAlmanacTimeId, &view.texts.time},
                                  std::pair{kAlmanacBearingId, &view.texts.bearing},
                                  std::pair{kAlmanacEyeHeightId, &view.texts.eyeHeight},
                                  std::pair{kAlmanacTimeWarningId, &view.timeWarning},
                                  std::pair{kAlmanacBearingWarningId, &view.bearingWarning},
                                  std::pair{kAlmanacEyeHeightWarningId, &view.eyeHeightWarning}})
    SetDlgItemTextW(box, id, wide(*shown).c_str());
}

INT_PTR CALLBACK boxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      // WM_COMMAND does not carry the state, so it is kept with the box. Until this line has run
      // the slot is null, hence the test there.
      SetWindowLongPtrW(box, DWLP_USER, lParam);
      const auto* state = reinterpret_cast<const BoxState*>(lParam);
      // The values stand after a tab, beyond the longest label.
      const int tabStop = 130;
      SendDlgItemMessageW(box, kAlmanacRowsId, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tabStop));
      showView(box, *state->view);
      HWND time = GetDlgItem(box, kAlmanacTimeId);
      SetFocus(time);
      SendMessageW(time, EM_SETSEL, 0, -1);
      return FALSE;  // the focus is set here
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kAlmanacRecomputeId || LOWORD(wParam) == IDOK) {
        const auto* state = reinterpret_cast<const BoxState*>(GetWindowLongPtrW(box, DWLP_USER));
        if (state != nullptr && *state->recompute)
          showView(box, (*state->recompute)({fieldText(box, kAlmanacTimeId), fieldText(box, kAlmanacBearingId),
                                             fieldText(box, kAlmanacEyeHeightId)}));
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

}  // namespace

// A row without a label is a section title, set off by a blank line unless it comes first: a title
// Sun, a row Rise 06:12 and a title Moon give "Sun\r\n    Rise\t06:12\r\n\r\nMoon\r\n".
std::wstring almanacRowsText(const std::vector<AlmanacRow>& rows) {
  std::wstring text;
  for (const AlmanacRow& row : rows) {
    if (row.section == AlmanacSection::Heading) continue;
    if (row.label.empty()) {
      if (!text.empty()) text += L"\r\n";
      text += wide(row.value);
    } else {
      text += L"    " + wide(row.label) + L"\t" + wide(row.value);
    }
    text += L"\r\n";
  }
  return text;
}

void showAlmanacBox(HWND owner, const AlmanacBoxView& view, const AlmanacRecompute& recompute) {
  // The 13 items announced to box() must equal the item calls that follow, since the dialog
  // manager reads that many: heading and rows, three controls for each of three fields, two
  // buttons, so 2 + 9 + 2.
  DialogTemplate t;
  // 330 × 236 dialog units fit a 1024 × 768 screen at 144 dots per inch,
  // the rows scrolled.
  t.box(13, 330, 236, wide(text(Text::almanacBoxTitle)));
  t.item(SS_LEFT | SS_NOPREFIX, 7, 7, 316, 18, kAlmanacHeadingId, kStatic, L"");
  t.item(ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL | WS_BORDER |
             WS_TABSTOP,
         7, 26, 316, 142, kAlmanacRowsId, kEdit, L"");
  const struct {
    Text label;
    int field, warning;
    short y;
  } fields[] = {
      {Text::almanacTimeLabel, kAlmanacTimeId, kAlmanacTimeWarningId, 174},
      {Text::almanacBearingLabel, kAlmanacBearingId, kAlmanacBearingWarningId, 190},
      {Text::almanacEyeHeightLabel, kAlmanacEyeHeightId, kAlmanacEyeHeightWarningId, 206},
  };
  for (const auto& f : fields) {
    t.item(SS_LEFT | SS_NOPREFIX, 7, static_cast<short>(f.y + 2), 128, 9, 0xFFFF, kStatic, wide(text(f.label)));
    t.item(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 138, f.y, 44, 12, f.field, kEdit, L"");
    t.item(SS_LEFT | SS_NOPREFIX, 188, static_cast<short>(f.y + 2), 135, 9, f.warning, kStatic, L"");
  }
  t.item(BS_DEFPUSHBUTTON | WS_TABSTOP, 206, 218, 60, 14, kAlmanacRecomputeId, kButton,
         wide(text(Text::almanacRecompute)));
  t.item(BS_PUSHBUTTON | WS_TABSTOP, 270, 218, 53, 14, IDCANCEL, kButton, wide(text(Text::closeItem)));

  // state may live on the stack: the dialog is modal, so the call returns only once the box is
  // gone.
  BoxState state{&view, &recompute};
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), t.get(), owner, boxProcedure, reinterpret_cast<LPARAM>(&state));
}

}  // namespace sunrise::win32
