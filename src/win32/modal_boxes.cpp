/*
 * Shows messages in the system's message box and hands the summer-time question on to its dialog.
 */
#include "win32/modal_boxes.h"

#include "win32/summer_switch_dialog.h"
#include "win32/wide_text.h"

namespace sunrise::win32 {

int Win32ModalBoxes::messageBox(HWND owner, std::string_view text, MessageIcon icon, MessageButtons buttons) {
  const std::wstring body = wide(text);
  const std::wstring title = wide(sunrise::text(kBoxTitle));
  const UINT type = (icon == MessageIcon::question ? MB_ICONQUESTION : MB_ICONEXCLAMATION) |
                    (buttons == MessageButtons::yesNo ? MB_YESNO : MB_OK);
  // Without an owner there is no window to come up over, so the box is brought to the foreground
  // itself.
  return MessageBoxW(owner, body.c_str(), title.c_str(), type | (owner == nullptr ? MB_SETFOREGROUND : 0));
}

std::optional<SummerSwitch> Win32ModalBoxes::askSummerSwitch(HWND owner, const SummerSwitch& shown,
                                                             std::string_view reason) {
  // The namespace is needed: the bare name would find this method itself.
  return win32::askSummerSwitch(instance_, owner, shown, reason);
}

}  // namespace sunrise::win32
