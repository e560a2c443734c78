/*
 * Runs a modal box in which the user picks one of three choices, one of them with a zone's name.
 * askSummerSwitch passes the address of an Exchange on its stack as the box's creation parameter,
 * and the procedure keeps it in the DWLP_USER slot. The controls are filled from shown; OK writes
 * the answer to taken, which the caller uses only when the box ended with IDOK.
 */
#include "win32/summer_switch_dialog.h"

#include <string>

#include "win32/resource_ids.h"
#include "win32/wide_text.h"

namespace sunrise::win32 {

namespace {

// Lives in askSummerSwitch's frame, which outlasts the modal box, so the procedure can work
// through a plain pointer.
struct Exchange {
  SummerSwitch shown;
  SummerSwitch taken;
};

// In UTF-16 units, without the terminating zero; the field's limit and the buffer read on OK must
// agree on it.
constexpr int kLongestZoneName = 64;

int buttonOf(SummerSwitchKind kind) {
  switch (kind) {
    case SummerSwitchKind::Rule:
      return SUNRISE_SUMMER_RULE;
    case SummerSwitchKind::None:
      return SUNRISE_SUMMER_NONE;
    case SummerSwitchKind::Zone:
      return SUNRISE_SUMMER_ZONE;
  }
  return SUNRISE_SUMMER_RULE;
}

// The zone's name can be typed only while its choice is checked.
void enableZoneName(HWND box) {
  EnableWindow(GetDlgItem(box, SUNRISE_SUMMER_ZONE_NAME), IsDlgButtonChecked(box, SUNRISE_SUMMER_ZONE) == BST_CHECKED);
}

INT_PTR CALLBACK procedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto* exchange = reinterpret_cast<Exchange*>(lParam);
      SetWindowLongPtrW(box, DWLP_USER, lParam);
      // Clears every other button with an id from 201 to 203, so the three ids must stay
      // consecutive.
      CheckRadioButton(box, SUNRISE_SUMMER_RULE, SUNRISE_SUMMER_ZONE, buttonOf(exchange->shown.kind));
      // The limit binds what the user types, not the text set by the next line.
      SendDlgItemMessageW(box, SUNRISE_SUMMER_ZONE_NAME, EM_LIMITTEXT, kLongestZoneName, 0);
      SetDlgItemTextW(box, SUNRISE_SUMMER_ZONE_NAME, wide(exchange->shown.zoneName).c_str());
      enableZoneName(box);
      // A zone's name that was refused comes back selected, to be typed
      // over; the focus is then set here, not by the system.
      if (exchange->shown.kind == SummerSwitchKind::Zone) {
        HWND name = GetDlgItem(box, SUNRISE_SUMMER_ZONE_NAME);
        SetFocus(name);
        SendMessageW(name, EM_SETSEL, 0, -1);
        return FALSE;
      }
      return TRUE;
    }
    case WM_COMMAND: {
      auto* exchange = reinterpret_cast<Exchange*>(GetWindowLongPtrW(box, DWLP_USER));
      const int id = LOWORD(wParam);
      if (id == SUNRISE_SUMMER_RULE || id == SUNRISE_SUMMER_NONE || id == SUNRISE_SUMMER_ZONE) {
        enableZoneName(box);
        return TRUE;
      }
      if (id == IDOK && exchange != nullptr) {
        // With neither the zone nor the none button checked, the rule is taken.
        exchange->taken.kind = IsDlgButtonChecked(box, SUNRISE_SUMMER_ZONE) == BST_CHECKED   ? SummerSwitchKind::Zone
                               : IsDlgButtonChecked(box, SUNRISE_SUMMER_NONE) == BST_CHECKED ? SummerSwitchKind::None
                                                                                            : SummerSwitchKind::Rule;
        wchar_t name[kLongestZoneName + 1] = L"";
        GetDlgItemTextW(box, SUNRISE_SUMMER_ZONE_NAME, name, kLongestZoneName + 1);
        exchange->taken.zoneName = utf8(name);
        EndDialog(box, IDOK);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(box, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

std::optional<SummerSwitch> askSummerSwitch(HINSTANCE instance, HWND owner, const SummerSwitch& shown) {
  Exchange exchange{shown, shown};
  const INT_PTR result = DialogBoxParamW(instance, MAKEINTRESOURCEW(SUNRISE_SUMMER_DIALOG), owner, procedure,
                                         reinterpret_cast<LPARAM>(&exchange));
  if (result != IDOK) return std::nullopt;
  return exchange.taken;
}

}  // namespace sunrise::win32
