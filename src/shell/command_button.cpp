/*
 * Accepts a double-click's second press without passing it to QPushButton, so no second click
 * follows.
 */
#include "shell/command_button.h"

#include <QMouseEvent>

namespace sunrise::shell {

void CommandButton::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

}  // namespace sunrise::shell
