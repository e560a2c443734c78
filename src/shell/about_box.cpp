/*
 * Builds a small fixed-size window of labels and one button from constant layout rows, and tells
 * its owner how it was left. Ok is only relayed as okClicked, so the owner has to take the box
 * away. A close passes through closeEvent, where discarding_ separates a quiet discard from one
 * that is announced.
 */
#include "shell/about_box.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "shell/look.h"
#include "shell/pictures.h"
#include "shell/utf8_text.h"
#include "window/controls.h"

namespace sunrise::shell {
namespace {

QLabel* addLabel(QWidget* box, const AboutLabelRow& row, std::string_view text) {
  auto* l = new QLabel(box);
  l->setObjectName(qs(row.control));
  applyStyle(*l, {"Times New Roman", row.points, true, false, row.blue ? kBlue : kBlack, false});
  l->move(pixels(row.left), pixels(row.top));
  setCaption(*l, qs(text));
  // Comes after setCaption so that the row's own size wins; a row of width 0 keeps the size the
  // label has by then.
  if (row.width > 0) l->setGeometry(pixels(row.left), pixels(row.top), pixels(row.width), pixels(row.height));
  return l;
}

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("spr"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(qs(text(kBoxTitle)));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(kClientWidth, kClientHeight);
  setWindowIcon(QIcon(picture(QStringLiteral("lifebuoy"), QSize(32, 32))));
  QPalette background = palette();
  background.setColor(QPalette::Window, colourOf(kAboutBackground));
  setPalette(background);
  setAutoFillBackground(true);

  addLabel(this, kAboutName, text(kAboutNameText));
  addLabel(this, kAboutVersion, kAboutVersionText);
  QLabel* description = addLabel(this, kAboutDescription, aboutDescription());
  description->setWordWrap(true);
  description->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  // The author's name, centred on the box's outer width, in blue.
  QLabel* author = addLabel(this, kAboutAuthor, text(kAboutAuthorText));
  const int outerWidth = qMax(frameGeometry().width(), width());
  // Each half is cut to whole pixels: an outer width of 401 and a label of 101 give 200 - 50 =
  // 150.
  author->move(outerWidth / 2 - author->width() / 2, author->y());
  applyStyle(*author, {"Times New Roman", kAboutAuthor.points, true, false, kBlue, false});

  auto* ok = new QPushButton(qs(text(kAboutOk.caption)), this);
  ok->setObjectName(qs(kAboutOk.control));
  ok->setGeometry(pixels(kAboutOk.left), pixels(kAboutOk.top), pixels(kAboutOk.width), pixels(kAboutOk.height));
  applyWorkspaceFace(*ok);
  connect(ok, &QPushButton::clicked, this, &AboutBox::okClicked);
}

void AboutBox::discard() {
  // Set before close(), which runs closeEvent before it returns.
  discarding_ = true;
  close();
}

void AboutBox::closeEvent(QCloseEvent* event) {
  event->accept();
  // A plain close() from code is announced too, since only discard() sets the flag.
  if (!discarding_) emit closedThroughFrame();
}

}  // namespace sunrise::shell
