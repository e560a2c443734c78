/*
 * Builds a form from a given summer-time choice and reads the choice back from its widgets. The
 * constructor checks one of three radio buttons and fills in the zone's name; from then on the
 * widgets alone hold the state. choice() works the result out afresh at each call and gives it
 * after Cancel too, so whoever opens the box must look at how it was closed.
 */
#include "shell/summer_switch_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "shell/utf8_text.h"
#include "texts/texts.h"

namespace sunrise::shell {

SummerSwitchDialog::SummerSwitchDialog(const SummerSwitch& shown, QWidget* parent, const QString& reason)
    : QDialog(parent) {
  setWindowTitle(qs(text(Text::summerSwitchTitle)));
  setObjectName(QStringLiteral("SummerSwitchDialog"));

  reason_ = new QLabel(reason);
  reason_->setObjectName(QStringLiteral("reason"));
  reason_->setTextFormat(Qt::PlainText);
  reason_->setWordWrap(true);
  reason_->setVisible(!reason.isEmpty());

  rule_ = new QRadioButton(qs(text(Text::summerByRuleChoice)));
  none_ = new QRadioButton(qs(text(Text::summerNoneChoice)));
  zone_ = new QRadioButton(qs(text(Text::summerZoneChoice)));
  zoneName_ = new QLineEdit(qs(shown.zoneName));
  zoneName_->setPlaceholderText(qs(text(Text::zoneNameExample)));
  zoneName_->setMaxLength(64);
  auto* hint = new QLabel(qs(text(Text::zoneNameHint)));
  hint->setWordWrap(true);

  switch (shown.kind) {
    case SummerSwitchKind::Rule:
      rule_->setChecked(true);
      break;
    case SummerSwitchKind::None:
      none_->setChecked(true);
      break;
    case SummerSwitchKind::Zone:
      zone_->setChecked(true);
      break;
  }
  // toggled tells only of later changes, so the field's first state is set by hand.
  zoneName_->setEnabled(zone_->isChecked());
  connect(zone_, &QRadioButton::toggled, zoneName_, &QLineEdit::setEnabled);
  // A zone's name that was refused comes back selected, to be typed over.
  if (zone_->isChecked()) {
    zoneName_->setFocus();
    zoneName_->selectAll();
  }

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* zoneRow = new QHBoxLayout;
  zoneRow->addWidget(zone_);
  zoneRow->addWidget(zoneName_, 1);
  // The layouts make the dialog the parent of all three radio buttons, the one in the nested row
  // too. They exclude one another only as children of one parent.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(reason_);
  layout->addWidget(rule_);
  layout->addWidget(none_);
  layout->addLayout(zoneRow);
  layout->addWidget(hint);
  layout->addWidget(buttons);
}

SummerSwitch SummerSwitchDialog::choice() const {
  SummerSwitch chosen;
  chosen.kind = zone_->isChecked()   ? SummerSwitchKind::Zone
                : none_->isChecked() ? SummerSwitchKind::None
                                     : SummerSwitchKind::Rule;
  // The name goes along whatever the kind: with None checked, a name still in the disabled field
  // is returned as well.
  chosen.zoneName = std8(zoneName_->text());
  return chosen;
}

}  // namespace sunrise::shell
