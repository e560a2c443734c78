/*
 * Lays out a heading, a two-column table, three input fields with their warnings and the buttons,
 * then fills them from a view. The constructor and each recompute go through showView, the one
 * place where a view reaches the widgets. Recompute hands the three texts to the callback given at
 * construction and shows the view it returns. The table's size limits are worked out once, in the
 * constructor, so a later view with more rows scrolls.
 */
#include "shell/almanac_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "shell/utf8_text.h"
#include "texts/texts.h"

namespace sunrise::shell {

namespace {

QLabel* warningLabel(const char* name) {
  auto* label = new QLabel;
  label->setObjectName(QString::fromLatin1(name));
  // Plain text keeps a character such as < in a warning from being read as markup.
  label->setTextFormat(Qt::PlainText);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::darkRed);
  label->setPalette(palette);
  return label;
}

}  // namespace

AlmanacDialog::AlmanacDialog(const AlmanacBoxView& view, AlmanacRecompute recompute, QWidget* parent)
    : QDialog(parent), recomputeView_(std::move(recompute)) {
  setWindowTitle(qs(text(Text::almanacBoxTitle)));
  setObjectName(QStringLiteral("AlmanacDialog"));

  // The widgets start without a parent; once the layouts are installed on the dialog below, it
  // owns them.
  heading_ = new QLabel;
  heading_->setObjectName(QStringLiteral("heading"));
  heading_->setTextFormat(Qt::PlainText);
  heading_->setWordWrap(true);
  QFont bold = heading_->font();
  bold.setBold(true);
  heading_->setFont(bold);

  table_ = new QTableWidget(0, 2);
  table_->setObjectName(QStringLiteral("rows"));
  table_->horizontalHeader()->hide();
  table_->verticalHeader()->hide();
  // The headers are hidden but still govern the column widths: labels take what they need and
  // values get the rest.
  table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  // Without focus, Tab passes over the table to the fields and buttons.
  table_->setFocusPolicy(Qt::NoFocus);
  table_->setWordWrap(false);

  time_ = new QLineEdit;
  time_->setObjectName(QStringLiteral("time"));
  time_->setMaxLength(5);
  bearing_ = new QLineEdit;
  bearing_->setObjectName(QStringLiteral("bearing"));
  bearing_->setMaxLength(8);
  eyeHeight_ = new QLineEdit;
  eyeHeight_->setObjectName(QStringLiteral("eyeHeight"));
  eyeHeight_->setMaxLength(8);
  timeWarning_ = warningLabel("timeWarning");
  bearingWarning_ = warningLabel("bearingWarning");
  eyeHeightWarning_ = warningLabel("eyeHeightWarning");

  auto* fields = new QGridLayout;
  // Each entry becomes one grid row, which keeps a caption, its field and its warning side by
  // side.
  const std::pair<Text, std::pair<QLineEdit*, QLabel*>> rows[] = {
      {Text::almanacTimeLabel, {time_, timeWarning_}},
      {Text::almanacBearingLabel, {bearing_, bearingWarning_}},
      {Text::almanacEyeHeightLabel, {eyeHeight_, eyeHeightWarning_}},
  };
  int row = 0;
  for (const auto& [label, controls] : rows) {
    auto* caption = new QLabel(qs(text(label)));
    caption->setBuddy(controls.first);
    fields->addWidget(caption, row, 0);
    fields->addWidget(controls.first, row, 1);
    fields->addWidget(controls.second, row, 2);
    ++row;
  }
  fields->setColumnStretch(2, 1);

  recompute_ = new QPushButton(qs(text(Text::almanacRecompute)));
  recompute_->setObjectName(QStringLiteral("recompute"));
  connect(recompute_, &QPushButton::clicked, this, &AlmanacDialog::recompute);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  // The action role neither accepts nor rejects the dialog, so a click on Recompute leaves the box
  // open.
  buttons->addButton(recompute_, QDialogButtonBox::ActionRole);
  // Enter in a field recomputes; only Close, Escape and the frame close.
  buttons->button(QDialogButtonBox::Close)->setAutoDefault(false);
  recompute_->setDefault(true);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading_);
  layout->addWidget(table_, 1);
  layout->addLayout(fields);
  layout->addWidget(buttons);

  // Needs all the widgets above to exist, and must come before the measuring below, which reads
  // the rows it inserts.
  showView(view);
  time_->setFocus();

  // The whole table where the screen has room for it, else as much as fits
  // with the rest scrolled.
  table_->resizeColumnsToContents();
  int tableHeight = 2 * table_->frameWidth();
  for (int i = 0; i < table_->rowCount(); ++i) tableHeight += table_->rowHeight(i);
  // The scroll bar's width is counted in, so that it takes no room from the columns when the rows
  // overflow.
  int tableWidth = 2 * table_->frameWidth() + table_->columnWidth(0) + table_->columnWidth(1) +
                   table_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  // The height of all but the table, with margins and spacing.
  const int others = layout->sizeHint().height() - table_->sizeHint().height();
  // With 768 pixels of room and 250 for the others the limit is 691 - 250 - 40 = 401: a table of
  // 242 keeps its height, one of 722 is cut to 401 and scrolls. On a very low screen the limit can
  // fall below zero, hence the floor of 100 in the calls that follow.
  tableHeight = std::min(tableHeight, room.height() * 9 / 10 - others - 40);
  tableWidth = std::min(tableWidth, room.width() * 9 / 10);
  table_->setMinimumSize(tableWidth, std::max(tableHeight, 100));
  table_->setMaximumHeight(std::max(tableHeight, 100));
}

void AlmanacDialog::showView(const AlmanacBoxView& view) {
  // The view's texts replace what was typed, and setText cuts a text longer than the field's
  // maximum length.
  time_->setText(qs(view.texts.time));
  bearing_->setText(qs(view.texts.bearing));
  eyeHeight_->setText(qs(view.texts.eyeHeight));
  timeWarning_->setText(qs(view.timeWarning));
  bearingWarning_->setText(qs(view.bearingWarning));
  eyeHeightWarning_->setText(qs(view.eyeHeightWarning));

  QFont bold = table_->font();
  bold.setBold(true);
  // Removing the rows deletes their items and spans too, so nothing of the previous view stays in
  // the table.
  table_->setRowCount(0);
  for (const AlmanacRow& row : view.rows) {
    // A heading takes no table row. With several the last one shows; with none the label keeps its
    // earlier text.
    if (row.section == AlmanacSection::Heading) {
      heading_->setText(qs(row.value));
      continue;
    }
    const int at = table_->rowCount();
    table_->insertRow(at);
    // A row without a label is a bold line across both columns.
    if (row.label.empty()) {
      auto* item = new QTableWidgetItem(qs(row.value));
      item->setFont(bold);
      table_->setItem(at, 0, item);
      table_->setSpan(at, 0, 1, 2);
    } else {
      table_->setItem(at, 0, new QTableWidgetItem(qs(row.label)));
      table_->setItem(at, 1, new QTableWidgetItem(qs(row.value)));
    }
  }
  table_->resizeRowsToContents();
}

void AlmanacDialog::recompute() {
  // Without a callback the button does nothing and the typed texts stay.
  if (!recomputeView_) return;
  // The texts are passed by position: time, bearing, height of eye.
  showView(recomputeView_({std8(time_->text()), std8(bearing_->text()), std8(eyeHeight_->text())}));
}

}  // namespace sunrise::shell
