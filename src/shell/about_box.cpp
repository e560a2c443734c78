#include "shell/about_box.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "common/settings.h"
#include "shell/pictures.h"

namespace sunrise::shell {
namespace {

constexpr int px(int twips) { return twips / 15; }

QLabel* addLabel(QWidget* box, const char* name, int x, int y, double points, const QString& text, bool blue) {
  auto* l = new QLabel(box);
  l->setObjectName(QLatin1String(name));
  QFont font(QStringLiteral("Times New Roman"));
  font.setPointSizeF(points);
  font.setBold(true);
  l->setFont(font);
  if (blue) {
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    l->setPalette(palette);
  }
  l->move(px(x), px(y));
  l->setText(text);
  l->adjustSize();
  return l;
}

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("spr"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("МТ \"Фальмар-2008\""));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(kClientWidth, kClientHeight);
  setWindowIcon(QIcon(sunrise::shell::picture(QStringLiteral("lifebuoy"), QSize(32, 32))));
  // The colour of an active window's border.
  QPalette background = palette();
  background.setColor(QPalette::Window, QColor(212, 208, 200));
  setPalette(background);
  setAutoFillBackground(true);

  addLabel(this, "Label1", 1140, 240, 14.25, QStringLiteral("Расчет восхода и захода Солнца"), true);
  addLabel(this, "Label4", 3000, 600, 8.25, QStringLiteral("v 3.5.5"), true);
  QLabel* description = addLabel(
      this, "Label2", 120, 1080, 12,
      QStringLiteral("В данной автономной программе вы сможете вычислить восход и заход Солнца, начало и конец "
                     "гражданских, навигационных и астрономических сумерек, а также ряд других параметров. ") +
          QString::fromUtf8(sunrise::settings::kContactSentence),
      false);
  description->setWordWrap(true);
  description->setGeometry(px(120), px(1080), px(6255), px(1815));
  description->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  // The author's name, centred on the box's outer width.
  QLabel* author = addLabel(this, "Label3", 2543, 3120, 12, QStringLiteral("Тальвеш"), false);
  const int outerWidth = qMax(frameGeometry().width(), width());
  author->move(outerWidth / 2 - author->width() / 2, author->y());
  QPalette authorPalette = author->palette();
  authorPalette.setColor(QPalette::WindowText, QColor(0, 0, 255));
  author->setPalette(authorPalette);

  auto* ok = new QPushButton(QStringLiteral("Ok"), this);
  ok->setObjectName(QStringLiteral("Command1"));
  ok->setGeometry(px(2828), px(3480), px(855), px(375));
  QPalette buttonPalette = ok->palette();
  buttonPalette.setColor(QPalette::Button, QColor(171, 171, 171));  // application workspace grey
  ok->setPalette(buttonPalette);
  connect(ok, &QPushButton::clicked, this, &AboutBox::okClicked);
}

void AboutBox::discard() {
  discarding_ = true;
  close();
}

void AboutBox::closeEvent(QCloseEvent* event) {
  event->accept();
  if (!discarding_) emit closedThroughFrame();
}

}  // namespace sunrise::shell
