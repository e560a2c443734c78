/*
 * Shows a name field and a list of rows but does no searching itself. What the user types, takes
 * or closes goes out through the callbacks in events_, and the owner answers with showView, which
 * replaces rows and message. A row is reported by its position, so the number refers to the rows
 * of the latest showView. Taking a row does not close the dialog from here; that is left to the
 * owner.
 */
#include "shell/place_dialog.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "shell/utf8_text.h"
#include "texts/texts.h"

namespace sunrise::shell {

// Any of the callbacks may be empty; each is tested before it is called.
PlaceDialog::PlaceDialog(Events events, QWidget* parent) : QDialog(parent), events_(std::move(events)) {
  setWindowTitle(qs(text(Text::placeBoxTitle)));
  setObjectName(QStringLiteral("PlaceDialog"));
  setModal(true);

  auto* caption = new QLabel(qs(text(Text::placeNameLabel)));
  caption->setTextFormat(Qt::PlainText);
  name_ = new QLineEdit;
  name_->setObjectName(QStringLiteral("name"));
  name_->setMaxLength(100);
  caption->setBuddy(name_);

  rows_ = new QListWidget;
  rows_->setObjectName(QStringLiteral("rows"));
  rows_->setUniformItemSizes(true);
  rows_->setSelectionMode(QAbstractItemView::SingleSelection);

  message_ = new QLabel;
  message_->setObjectName(QStringLiteral("message"));
  message_->setTextFormat(Qt::PlainText);
  message_->setWordWrap(true);

  take_ = new QPushButton(qs(text(Text::placeTakeButton)));
  take_->setObjectName(QStringLiteral("take"));
  take_->setDefault(true);
  auto* buttons = new QDialogButtonBox;
  buttons->addButton(take_, QDialogButtonBox::AcceptRole);
  QPushButton* cancel = buttons->addButton(qs(text(Text::cancelButton)), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("cancel"));
  // Otherwise Cancel would become the default button on getting the focus, in place of the take
  // button.
  cancel->setAutoDefault(false);

  // The name is the engine's to show: textEdited comes of the user only.
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& typed) {
    if (events_.typed) events_.typed(std8(typed));
  });
  connect(rows_, &QListWidget::itemActivated, this, [this] { takeCurrent(); });
  // The list reports row -1 when no row is current, for instance after it is cleared.
  connect(rows_, &QListWidget::currentRowChanged, this, [this](int row) { take_->setEnabled(row >= 0); });
  connect(take_, &QPushButton::clicked, this, [this] { takeCurrent(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Cancel, Escape and the window's close button all end in reject, so closed is reported from
  // this one place.
  connect(this, &QDialog::rejected, this, [this] {
    if (events_.closed) events_.closed();
  });
  // Up and Down in the name move through the rows.
  name_->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(caption);
  layout->addWidget(name_);
  layout->addWidget(rows_, 1);
  layout->addWidget(message_);
  layout->addWidget(buttons);

  // Room for a long row (Sydney with its country, state and zones)
  // and ten rows without scrolling, on a screen of 1024 × 768 at 144 dots
  // per inch; a longer row scrolls.
  const QFontMetrics metrics(rows_->font());
  rows_->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('x')) * 88, metrics.height() * 12);
  // Two lines of message keep their room whatever the message.
  message_->setMinimumHeight(QFontMetrics(message_->font()).lineSpacing() * 2);
  // There are no rows until the first showView, so there is nothing to take yet.
  take_->setEnabled(false);
  name_->setFocus();
}

void PlaceDialog::showView(const PlaceBoxView& view) {
  // Setting an equal text again would move the cursor to the end while the user types. setText
  // does not emit textEdited, so a new text from the owner is not reported back as typed.
  if (name_->text() != qs(view.typed)) name_->setText(qs(view.typed));
  rows_->clear();
  for (const std::string& row : view.rows) rows_->addItem(qs(row));
  // The first row becomes current, so the take button works at once without a selection by the
  // user.
  if (rows_->count() > 0) rows_->setCurrentRow(0);
  take_->setEnabled(rows_->count() > 0);
  message_->setText(qs(view.message));
}

// Watches the name field only. Other keys, and the arrows while the list is empty, go on to the
// field as usual.
bool PlaceDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == name_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Down || key == Qt::Key_Up) && rows_->count() > 0) {
      const int step = key == Qt::Key_Down ? 1 : -1;
      // The clamp stops at both ends: with five rows, Down on row 4 gives 5 and stays at 4. The
      // count test above matters here, as an empty list would make the upper bound -1, below the
      // lower one.
      rows_->setCurrentRow(std::clamp(rows_->currentRow() + step, 0, rows_->count() - 1));
      // The key is used up here, so the focus stays in the name and typing can go on.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void PlaceDialog::takeCurrent() {
  const int row = rows_->currentRow();
  // Without a current row the row is -1, which the cast below would turn into a huge index.
  if (row < 0 || !events_.chosen) return;
  events_.chosen(static_cast<std::size_t>(row));
}

}  // namespace sunrise::shell
