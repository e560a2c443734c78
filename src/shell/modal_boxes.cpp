/*
 * Runs each box on the stack with exec(), which returns only once the box is closed, so the answer
 * is read while the box still exists.
 */
#include "shell/modal_boxes.h"

#include <QMessageBox>

#include "shell/look.h"
#include "shell/almanac_dialog.h"
#include "shell/summer_switch_dialog.h"
#include "shell/utf8_text.h"

namespace sunrise::shell {

int QtModalBoxes::messageBox(std::string_view text, MessageIcon icon, MessageButtons buttons) {
  QMessageBox box(icon == MessageIcon::question ? QMessageBox::Question : QMessageBox::Warning, messageTitle(), qs(text),
                  buttons == MessageButtons::yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return kAnswerYes;
    case QMessageBox::No:
      return kAnswerNo;
    // The OK box ends here however it is closed. A yes/no box closed with Escape gives No, since
    // Qt takes its single No button as the escape button.
    default:
      return kAnswerOk;
  }
}

std::optional<SummerSwitch> QtModalBoxes::askSummerSwitch(QWidget* parent, const SummerSwitch& shown,
                                                          std::string_view reason) {
  SummerSwitchDialog box(shown, parent, qs(reason));
  // Cancelling gives nullopt, which the caller can tell apart from accepting the choice already
  // shown.
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.choice();
}

void QtModalBoxes::showAlmanacBox(QWidget* parent, const AlmanacBoxView& view, const AlmanacRecompute& recompute) {
  AlmanacDialog box(view, recompute, parent);
  box.exec();
}

}  // namespace sunrise::shell
