#pragma once

#include <QPushButton>

namespace sunrise::shell {

// A push button that acts once per click: the second press of a
// double-click does nothing, so a command never runs twice for it.
class CommandButton : public QPushButton {
  Q_OBJECT

 public:
  using QPushButton::QPushButton;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace sunrise::shell
