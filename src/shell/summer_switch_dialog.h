#pragma once

#include <QDialog>

#include "report/summer_switch.h"

class QLabel;
class QLineEdit;
class QRadioButton;

// The box of the summer-time item: how the year report keeps summer
// time, by the program's rule, not at all, or by the rules of a zone whose
// name the user types. It takes what is chosen as it stands; the engine
// checks the zone's name. Opened by the window before a report or a
// chart, it says why above the choices.
namespace sunrise::shell {

class SummerSwitchDialog : public QDialog {
 public:
  SummerSwitchDialog(const SummerSwitch& shown, QWidget* parent = nullptr, const QString& reason = {});

  // The choice as the box holds it, the zone's name as typed.
  SummerSwitch choice() const;

  QRadioButton* ruleButton() const { return rule_; }
  QRadioButton* noneButton() const { return none_; }
  QRadioButton* zoneButton() const { return zone_; }
  QLineEdit* zoneName() const { return zoneName_; }
  // Why the window asks; hidden when the box is opened from its item.
  QLabel* reason() const { return reason_; }

 private:
  QLabel* reason_ = nullptr;
  QRadioButton* rule_ = nullptr;
  QRadioButton* none_ = nullptr;
  QRadioButton* zone_ = nullptr;
  QLineEdit* zoneName_ = nullptr;
};

}  // namespace sunrise::shell
