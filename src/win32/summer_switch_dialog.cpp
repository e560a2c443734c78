/*
 * Asks for the summer-time choice in a modal dialog made from a resource. One Exchange on the
 * stack of askSummerSwitch carries the choice and the reason in and the answer out; the dialog
 * holds a pointer to it, which stays good because DialogBoxParamW returns only after the box has
 * ended. WM_INITDIALOG fills the controls, and OK reads them back.
 */
#include "win32/summer_switch_dialog.h"

#include <string>
#include <utility>

#include "texts/texts.h"
#include "win32/gdi_owners.h"
#include "win32/resource_ids.h"
#include "win32/wide_text.h"

namespace sunrise::win32 {

namespace {

struct Exchange {
  SummerSwitch shown;
  // Begins as a copy of shown and is written only on OK.
  SummerSwitch taken;
  std::wstring reason;
};

// In characters without the ending null; it limits both the typing and the read on OK.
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
  // Reached only by a value outside the enumerators, which is then shown as the rule.
  return SUNRISE_SUMMER_RULE;
}

// The reason's lines at the top of the box: the label as tall as its text
// wraps at its width, the other controls moved down below it by that and
// the box's margin, and the box grown by as much about its centre.
void showReason(HWND box, const std::wstring& reason) {
  HWND label = GetDlgItem(box, SUNRISE_SUMMER_REASON);
  // Without a reason the box keeps the layout of its resource.
  if (label == nullptr || reason.empty()) return;
  SetWindowTextW(label, reason.c_str());
  RECT place{};
  GetWindowRect(label, &place);
  // A RECT is mapped as its two corner points, from screen to client coordinates, which
  // SetWindowPos needs for a child.
  MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&place), 2);
  const int width = place.right - place.left;
  RECT text{0, 0, width, 0};
  if (HDC dc = GetDC(label)) {
    {
      Selection font(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
      // DT_CALCRECT draws nothing: it wraps at the given width and sets the bottom to the height
      // needed. Without a DC the height stays 0.
      DrawTextW(dc, reason.c_str(), static_cast<int>(reason.size()), &text,
                DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS);
    }
    ReleaseDC(label, dc);
  }
  const int height = text.bottom - text.top;
  SetWindowPos(label, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT margin{0, 0, 0, 7};
  // Turns the 7 dialog units into pixels by the box's own font.
  MapDialogRect(box, &margin);
  const int shift = height + margin.bottom;
  // Each direct child but the label moves down by the same shift, so their places to each other
  // are kept.
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (child == label) continue;
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
    SetWindowPos(child, nullptr, r.left, r.top + shift, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  RECT frame{};
  GetWindowRect(box, &frame);
  // A text 30 pixels high with a margin of 14 gives a shift of 44: the top goes up by 22 and the
  // height grows by 44, so the centre stays.
  SetWindowPos(box, nullptr, frame.left, frame.top - shift / 2, frame.right - frame.left,
               frame.bottom - frame.top + shift, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(label, SW_SHOWNA);
}

// The box's texts from the catalogue, in the language the program shows.
void setTexts(HWND box) {
  SetWindowTextW(box, wide(text(Text::summerSwitchTitle)).c_str());
  for (const auto& [id, key] : {std::pair{SUNRISE_SUMMER_RULE, Text::summerByRuleChoice},
                                std::pair{SUNRISE_SUMMER_NONE, Text::summerNoneChoice},
                                std::pair{SUNRISE_SUMMER_ZONE, Text::summerZoneChoice},
                                std::pair{SUNRISE_SUMMER_HINT, Text::zoneNameHintWithExample},
                                std::pair{IDCANCEL, Text::cancelButton}})
    SetDlgItemTextW(box, id, wide(text(key)).c_str());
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
      setTexts(box);
      // Checks one button and clears the others from the first identifier to the last, so the
      // three must stay in one unbroken run in resource_ids.h.
      CheckRadioButton(box, SUNRISE_SUMMER_RULE, SUNRISE_SUMMER_ZONE, buttonOf(exchange->shown.kind));
      SendDlgItemMessageW(box, SUNRISE_SUMMER_ZONE_NAME, EM_LIMITTEXT, kLongestZoneName, 0);
      SetDlgItemTextW(box, SUNRISE_SUMMER_ZONE_NAME, wide(exchange->shown.zoneName).c_str());
      // Must come after the radio button is set, since it reads which one is checked.
      enableZoneName(box);
      showReason(box, exchange->reason);
      // A zone's name that was refused comes back selected, to be typed
      // over; the focus is then set here, not by the system.
      if (exchange->shown.kind == SummerSwitchKind::Zone) {
        HWND name = GetDlgItem(box, SUNRISE_SUMMER_ZONE_NAME);
        SetFocus(name);
        SendMessageW(name, EM_SETSEL, 0, -1);
        return FALSE;
      }
      // TRUE lets the system put the focus on the first control that takes it.
      return TRUE;
    }
    case WM_COMMAND: {
      auto* exchange = reinterpret_cast<Exchange*>(GetWindowLongPtrW(box, DWLP_USER));
      const int id = LOWORD(wParam);
      if (id == SUNRISE_SUMMER_RULE || id == SUNRISE_SUMMER_NONE || id == SUNRISE_SUMMER_ZONE) {
        // The buttons' state is read again on each of their commands, so the field follows the
        // choice.
        enableZoneName(box);
        return TRUE;
      }
      if (id == IDOK && exchange != nullptr) {
        // The rule is the answer whenever neither of the other two is checked.
        exchange->taken.kind = IsDlgButtonChecked(box, SUNRISE_SUMMER_ZONE) == BST_CHECKED   ? SummerSwitchKind::Zone
                               : IsDlgButtonChecked(box, SUNRISE_SUMMER_NONE) == BST_CHECKED ? SummerSwitchKind::None
                                                                                            : SummerSwitchKind::Rule;
        wchar_t name[kLongestZoneName + 1] = L"";
        GetDlgItemTextW(box, SUNRISE_SUMMER_ZONE_NAME, name, kLongestZoneName + 1);
        // The name is read for each kind of choice, even when the field is disabled, so a typed
        // name is not lost by choosing another kind.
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

std::optional<SummerSwitch> askSummerSwitch(HINSTANCE instance, HWND owner, const SummerSwitch& shown,
                                            std::string_view reason) {
  Exchange exchange{shown, shown, wide(reason)};
  const INT_PTR result = DialogBoxParamW(instance, MAKEINTRESOURCEW(SUNRISE_SUMMER_DIALOG), owner, procedure,
                                         reinterpret_cast<LPARAM>(&exchange));
  // Cancelling and a dialog that could not be made both end here, and taken is not read.
  if (result != IDOK) return std::nullopt;
  return exchange.taken;
}

}  // namespace sunrise::win32
