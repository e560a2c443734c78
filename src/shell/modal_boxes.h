#pragma once

#include <optional>
#include <string_view>

#include "report/summer_switch.h"
#include "window/window_services.h"

class QWidget;

namespace sunrise::shell {

// The modal boxes of the Qt windows. The program passes QtModalBoxes; the
// window tests pass a double that answers at once.
class ModalBoxes {
 public:
  ModalBoxes() = default;
  ModalBoxes(const ModalBoxes&) = delete;
  ModalBoxes& operator=(const ModalBoxes&) = delete;
  virtual ~ModalBoxes() = default;

  // A box with the program's title; returns the code of the button that
  // closed it.
  virtual int messageBox(std::string_view text, MessageIcon icon, MessageButtons buttons) = 0;
  // The box of the year report's summer-time choice over the window, with
  // the reason above the choices when there is one; the choice taken,
  // nothing when cancelled.
  virtual std::optional<SummerSwitch> askSummerSwitch(QWidget* parent, const SummerSwitch& shown,
                                                      std::string_view reason) = 0;
  // The almanac box over the window, until it is closed.
  virtual void showAlmanacBox(QWidget* parent, const AlmanacBoxView& view, const AlmanacRecompute& recompute) = 0;
};

// Qt's message box, the summer-time dialog and the almanac dialog.
class QtModalBoxes : public ModalBoxes {
 public:
  int messageBox(std::string_view text, MessageIcon icon, MessageButtons buttons) override;
  std::optional<SummerSwitch> askSummerSwitch(QWidget* parent, const SummerSwitch& shown,
                                              std::string_view reason) override;
  void showAlmanacBox(QWidget* parent, const AlmanacBoxView& view, const AlmanacRecompute& recompute) override;
};

}  // namespace sunrise::shell
