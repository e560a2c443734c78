#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

#include "report/summer_switch.h"
#include "window/window_services.h"

// The modal boxes of the Win32 windows. The program passes Win32ModalBoxes;
// the window tests pass a double that answers at once.
namespace sunrise::win32 {

class ModalBoxes {
 public:
  ModalBoxes() = default;
  ModalBoxes(const ModalBoxes&) = delete;
  ModalBoxes& operator=(const ModalBoxes&) = delete;
  virtual ~ModalBoxes() = default;

  // A message box with the program's title over its owner (none: a box of
  // its own in front); returns the code of the button that closed it.
  virtual int messageBox(HWND owner, std::string_view text, MessageIcon icon, MessageButtons buttons) = 0;
  // The box of the year report's summer-time choice over its owner, with
  // the reason above the choices when there is one; the choice taken,
  // nothing when cancelled.
  virtual std::optional<SummerSwitch> askSummerSwitch(HWND owner, const SummerSwitch& shown,
                                                      std::string_view reason) = 0;
};

// The system's message box and the summer-time dialog of the program's
// resources.
class Win32ModalBoxes : public ModalBoxes {
 public:
  explicit Win32ModalBoxes(HINSTANCE instance) : instance_(instance) {}
  int messageBox(HWND owner, std::string_view text, MessageIcon icon, MessageButtons buttons) override;
  std::optional<SummerSwitch> askSummerSwitch(HWND owner, const SummerSwitch& shown, std::string_view reason) override;

 private:
  HINSTANCE instance_;
};

}  // namespace sunrise::win32
