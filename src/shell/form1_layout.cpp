/*
 * Creates the main window's widgets from the engine's constant tables and returns plain pointers
 * to them; client is their parent and owns them. buildForm1Controls first creates, names and
 * places the widgets, then has showForm1Texts fill in captions and tooltips. That second step
 * finds the static labels by object name and the rest through the struct, so it needs the names
 * set and the pointers filled. It creates nothing, so it can run again whenever the language
 * changes.
 */
#include "shell/form1_layout.h"

#include <QCursor>
#include <QLabel>
#include <QPushButton>

#include "input/fields.h"
#include "shell/command_button.h"
#include "shell/field_edit.h"
#include "shell/look.h"
#include "shell/picture_box.h"
#include "shell/pictures.h"
#include "shell/utf8_text.h"

namespace sunrise::shell {

namespace {

// The style goes on before setCaption, because that sizes the label from its current font. The
// label starts empty; a later caption makes it grow right and down from the fixed top left corner.
QLabel* addLabel(QWidget& client, std::string_view control, int left, int top, const TextStyle& style) {
  auto* label = new QLabel(&client);
  label->setObjectName(qs(control));
  applyStyle(*label, style);
  label->move(pixels(left), pixels(top));
  setCaption(*label, QString());
  return label;
}

QString artName(Art art) {
  switch (art) {
    case Art::banner: return QStringLiteral("banner");
    case Art::penguins: return QStringLiteral("penguins");
    case Art::seagull: return QStringLiteral("seagull");
    case Art::seahorses: return QStringLiteral("seahorses");
    case Art::shark: return QStringLiteral("shark");
    case Art::portrait: return QStringLiteral("portrait");
    case Art::lifebuoy: return QStringLiteral("lifebuoy");
  }
  return {};
}

}  // namespace

Form1Controls buildForm1Controls(QWidget& client) {
  Form1Controls c;
  // The hot spot 16, 16 is the middle of the 32 × 32 picture.
  const QCursor lifebuoy(picture(QStringLiteral("lifebuoy"), QSize(32, 32)), 16, 16);

  for (const StaticLabelRow& row : kStaticLabels) {
    QLabel* label = addLabel(client, row.control, row.left, row.top, *row.style);
    if (row.lifebuoyPointer) label->setCursor(lifebuoy);
    // The one static label the struct keeps a pointer to; the others are reached later by their
    // object names.
    if (row.control == kCoordinatesLinkControl) c.coordinatesLink = label;
  }

  const QFont fieldFont = fontOf(kFieldStyle);
  for (const FieldRow& row : kFields) {
    auto* edit = new FieldEdit(row.field, &client);
    edit->setObjectName(qs(row.control));
    edit->setGeometry(pixels(row.left), pixels(row.top), pixels(kFieldWidth), pixels(kFieldHeight));
    edit->setFont(fieldFont);
    // A maxLength of 0 means the row sets no limit; passed on, it would leave no room for text at
    // all.
    if (row.maxLength > 0) edit->setMaxLength(static_cast<int>(row.maxLength));
    edit->setText(qs(row.startText));
    c.fields[index(row.field)] = edit;
  }

  for (const ResultLabelRow& row : kResultLabels) {
    QLabel* label = addLabel(client, row.control, row.left, row.top, resultStyle(row.colour));
    c.resultLabels[static_cast<std::size_t>(row.label)] = label;
  }
  // Set before showForm1Texts runs, which leaves this tooltip alone when the label's row has
  // Text::none.
  c.resultLabel(ResultLabel::durations)->setToolTip(qs(ResultWindow{}.durationsTooltip));

  c.today = addLabel(client, kTodayLabel.control, kTodayLabel.left, kTodayLabel.top, *kTodayLabel.style);
  c.clock = addLabel(client, kClockLabel.control, kClockLabel.left, kClockLabel.top, *kClockLabel.style);
  c.status = addLabel(client, kStatusLabel.control, kStatusLabel.left, kStatusLabel.top, *kStatusLabel.style);
  // Without this a status text that looks like markup would be shown as rich text.
  c.status->setTextFormat(Qt::PlainText);
  c.status->hide();

  c.compute = new CommandButton(QString(), &client);
  c.compute->setObjectName(qs(kComputeButton.control));
  c.compute->setFont(fontOf(kCaptionStyle));
  c.compute->setGeometry(pixels(kComputeButton.left), pixels(kComputeButton.top), pixels(kComputeButton.width),
                         pixels(kComputeButton.height));
  applyWorkspaceFace(*c.compute);
  if (kComputeButton.lifebuoyPointer) c.compute->setCursor(lifebuoy);

  for (const PictureRow& row : kPictures) {
    auto* box = new PictureBox(&client);
    box->setObjectName(qs(row.control));
    box->setGeometry(pixels(row.left), pixels(row.top), pixels(row.width), pixels(row.height));
    // box->size() is the size setGeometry has just given, so the picture is drawn for its final
    // pixels; the order of the two calls matters.
    box->setPixmap(picture(artName(row.art), box->size(), row.mirrored ? Mirror::Yes : Mirror::No,
                           row.grey ? Tint::Grey : Tint::Colour));
    if (row.lifebuoyPointer) box->setCursor(lifebuoy);
    c.pictures[static_cast<std::size_t>(row.picture)] = box;
  }
  // A status text of several lines stands in front of the pictures below
  // it; the portrait covers the corner of the window.
  c.status->raise();
  // Raised last, so the portrait also stands above the status label where the two meet.
  c.picture(Picture::portrait)->raise();

  showForm1Texts(client, c);

  QWidget* previous = nullptr;
  // An empty stop stands for the compute button. The stops are linked in pairs: A, empty, B gives
  // A to compute, then compute to B. The first stop has no predecessor and is only remembered.
  for (const std::optional<Field>& stop : kTabOrder) {
    // The cast gives both branches the common type QWidget*, which ?: cannot find by itself
    // between two unrelated widget classes.
    QWidget* w = stop ? static_cast<QWidget*>(c.field(*stop)) : c.compute;
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
  }
  return c;
}

// Result labels get only tooltips here, so a change of language leaves the captions they show
// untouched.
void showForm1Texts(QWidget& client, const Form1Controls& c) {
  for (const StaticLabelRow& row : kStaticLabels) {
    auto* label = client.findChild<QLabel*>(qs(row.control), Qt::FindDirectChildrenOnly);
    if (label == nullptr) continue;
    label->setToolTip(qs(text(row.tooltip)));
    // setCaption sizes the label anew, as the same caption differs in length between languages.
    setCaption(*label, qs(text(row.caption)));
  }
  for (const ResultLabelRow& row : kResultLabels)
    if (row.tooltip != Text::none) c.resultLabel(row.label)->setToolTip(qs(text(row.tooltip)));
  c.compute->setText(qs(text(kComputeButton.caption)));
  for (const PictureRow& row : kPictures) c.picture(row.picture)->setToolTip(qs(text(row.tooltip)));
}

}  // namespace sunrise::shell
