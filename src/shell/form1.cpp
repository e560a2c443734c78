#include "shell/form1.h"

#include "shell/caption_painter.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

#include <string>
#include <utility>

#include "common/constants.h"
#include "common/settings.h"
#include "input/field_texts.h"
#include "input/key_filters.h"
#include "input/live_checks.h"
#include "window/prelude.h"
#include "window/year_report_command.h"
#include "report/year_table.h"
#include "shell/about_box.h"
#include "shell/field_edit.h"
#include "shell/picture_box.h"
#include "shell/pictures.h"
#include "shell/screen_placement.h"
#include "shell/services.h"
#include "shell/utf8_text.h"
#include "window/compute_command.h"

namespace sunrise::shell {
namespace {

// Positions and sizes of the window's design are in twips, 15 to a pixel.
constexpr int px(int twips) { return twips / 15; }


QFont timesBold(double points, bool italic = false) {
  QFont font(QStringLiteral("Times New Roman"));
  font.setPointSizeF(points);
  font.setBold(true);
  font.setItalic(italic);
  return font;
}

constexpr double kLabelPoints = 9.75;

struct StaticLabel {
  const char* name;
  int x, y;  // twips
  const char* caption;
  const char* tooltip;
};

// The captions that never change: the title, the row captions and the
// field captions.
constexpr StaticLabel kStaticLabels[] = {
    {"Label15", 2925, 240, "Расчет восхода и захода Солнца", nullptr},
    {"Label16", 240, 975, "Введите дату", nullptr},
    {"Label17", 4200, 975, "день", nullptr},
    {"Label18", 6240, 975, "месяц", nullptr},
    {"Label19", 8880, 975, "год", nullptr},
    {"Label20", 240, 1335, "Введите широту", "Зайдите в Фальмар на страничку с координатами городов!"},
    {"Label21", 3960, 1335, "градусы", nullptr},
    {"Label22", 6120, 1335, "минуты", nullptr},
    {"Label27", 8760, 1335, "N, S", nullptr},
    {"Label24", 240, 1680, "Введите долготу", nullptr},
    {"Label25", 3960, 1680, "градусы", nullptr},
    {"Label26", 6120, 1680, "минуты", nullptr},
    {"Label28", 8760, 1680, "E, W", nullptr},
    {"Label29", 240, 2040, "Введите поправки",
     "Введите № часового пояса, летнее время 1 час и поправку высоты Солнца для сумерек -7 или -6"},
    {"Label35", 3960, 2040, "№ пояса", "Номер часового пояса"},
    {"Label34", 5640, 2040, "летнее время", "Летом +1 к № часового пояса"},
    {"Label36", 8400, 2040, "сумерки", "Для расчета сумерек можно ввести -7 или -6 градусов"},
};

struct FieldPlace {
  const char* name;
  int x, y;  // twips
};

constexpr FieldPlace kFieldPlaces[] = {
    {"Text1", 5040, 960},  {"Text2", 7200, 960},  {"Text3", 9480, 960},
    {"Text4", 5040, 1320}, {"Text7", 7200, 1320}, {"Text9", 9480, 1320},
    {"Text5", 5040, 1680}, {"Text8", 7200, 1680}, {"Text10", 9480, 1680},
    {"Text6", 5040, 2040}, {"Text11", 7200, 2040}, {"Text12", 9480, 2040},
};
constexpr int kFieldWidth = 495, kFieldHeight = 285;

struct ResultLabel {
  const char* name;
  int x, y;  // twips
  QRgb colour;
  const char* tooltip;
};

constexpr QRgb kSunColour = 0xff0000c0, kDayColour = 0xff000080, kTwilightColour = 0xff400000;

constexpr ResultLabel kResultLabelPlaces[] = {
    {"Label1", 720, 3000, kSunColour, nullptr},
    {"Label23", 720, 3330, kSunColour, nullptr},
    {"Label8", 720, 3675, kDayColour, nullptr},
    {"Label9", 720, 4005, kDayColour, nullptr},
    {"Label12", 720, 4350, kDayColour, "Склонение на момент восхода Солнца"},
    {"Label13", 720, 4680, kDayColour, nullptr},
    {"Label14", 720, 5025, kDayColour, "Юлианская дата на полдень Гринвича и порядковый день в году"},
    {"Label2", 5640, 3000, kTwilightColour, nullptr},
    {"Label3", 5640, 3330, kTwilightColour, nullptr},
    {"Label4", 5640, 3675, kTwilightColour, nullptr},
    {"Label5", 5640, 4005, kTwilightColour, nullptr},
    {"Label6", 5640, 4350, kTwilightColour, nullptr},
    {"Label7", 5640, 4680, kTwilightColour, nullptr},
    {"Label37", 5640, 5025, kTwilightColour, nullptr},  // its tooltip follows the result
};

struct PicturePlace {
  const char* name;
  int x, y, width, height;  // twips
  const char* svg;
  Mirror mirror;
  Tint tint;
  const char* tooltip;
  bool visible;
};

constexpr PicturePlace kPicturePlaces[] = {
    {"Image1", 960, 4080, 8400, 540, "banner", Mirror::No, Tint::Colour, nullptr, true},
    {"Image2", 960, 4080, 8400, 540, "banner", Mirror::No, Tint::Grey, nullptr, false},
    {"Image7", 6600, 3480, 3255, 2070, "penguins", Mirror::No, Tint::Colour, nullptr, false},
    {"Image8", 7800, 2880, 645, 465, "seagull", Mirror::No, Tint::Colour,
     "Расчет данных до конца года с записью в файл", true},
    {"Image9", 7800, 2880, 645, 465, "seagull", Mirror::Yes, Tint::Colour, nullptr, false},
    {"Image3", 240, 6000, 750, 645, "seahorses", Mirror::No, Tint::Colour, "Справка \"О программе\"", true},
    {"Image6", 120, 6000, 900, 570, "shark", Mirror::No, Tint::Colour, nullptr, false},
    {"Image4", 9480, 6000, 750, 645, "seahorses", Mirror::Yes, Tint::Colour, "Сход с борта", true},
    {"Image5", 9360, 6000, 900, 570, "shark", Mirror::Yes, Tint::Colour, nullptr, false},
    {"Image10", 0, 0, 1350, 1800, "portrait", Mirror::No, Tint::Colour, nullptr, false},
};

// Where the Compute command puts the year-report button and its twin once
// the first checks have passed, out of the result area.
constexpr int kYearButtonComputedTop = 120;  // twips

constexpr const char* kFarewellText = "Желаю удачи!";
constexpr const char* kExitQuestion = "Хотите сойти с борта ?";
constexpr const char* kCoordinatesFailedText = "Не удалось открыть страницу с координатами городов.";

void setCaption(QLabel* label, const QString& text) {
  label->setText(text);
  label->adjustSize();
}

}  // namespace

Form1::Form1(Services& services, QWidget* parent)
    : FramedWindow(QSize(kClientWidth, kClientHeight), parent), services_(services) {
  setWindowTitle(QStringLiteral("Мореходные таблицы \"Фальмар - 2008\""));
  QIcon icon;
  for (int side : {16, 32}) icon.addPixmap(sunrise::shell::picture(QStringLiteral("lifebuoy"), QSize(side, side)));
  setWindowIcon(icon);

  // The window's start: first the caption painter.
  hookCaption(*this);

  buildControls();
  applyTabOrder();

  // Key preview: the window sees F1 and F10 whatever control has the focus.
  // An ignored key goes on to the parents, so the window may see one key
  // twice; both actions give the same state when repeated.
  installEventFilter(this);
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);

  // Start-up: today's date; the clock's first tick comes a second later.
  setCaption(label("Label11"), QStringLiteral("Сегодня ") + services_.todayText());
  farewellTicks_ = 0;
  timer1_->start();

  findChild<QLineEdit*>(QStringLiteral("Text1"))->setFocus();
}

void Form1::buildControls() {
  const QFont labelFont = timesBold(kLabelPoints);
  const QCursor lifebuoy(sunrise::shell::picture(QStringLiteral("lifebuoy"), QSize(32, 32)), 16, 16);

  for (const StaticLabel& s : kStaticLabels) {
    auto* l = new QLabel(client());
    l->setObjectName(QLatin1String(s.name));
    l->setFont(labelFont);
    l->move(px(s.x), px(s.y));
    if (s.tooltip) l->setToolTip(QString::fromUtf8(s.tooltip));
    setCaption(l, QString::fromUtf8(s.caption));
  }
  QLabel* title = label("Label15");
  title->setFont(timesBold(15.75, true));
  QPalette titlePalette = title->palette();
  titlePalette.setColor(QPalette::WindowText, QColor(0, 0, 255));
  title->setPalette(titlePalette);
  title->adjustSize();
  label("Label20")->setCursor(lifebuoy);

  // The fields are small (33 × 19 pixels): a compact sans-serif lets four
  // digits show in full.
  QFont fieldFont(QStringLiteral("Arial"));
  fieldFont.setPointSizeF(8.25);
  const sunrise::FieldTexts start;
  for (const FieldPlace& f : kFieldPlaces) {
    auto* e = new FieldEdit(f.name, client());
    e->setGeometry(px(f.x), px(f.y), px(kFieldWidth), px(kFieldHeight));
    e->setFont(fieldFont);
    for (const sunrise::FieldInfo& info : sunrise::kFields) {
      if (info.name != f.name) continue;
      if (info.maxLength > 0) e->setMaxLength(static_cast<int>(info.maxLength));
      e->setText(qs(start.*info.text));
    }
    // Every change of the text, typed or written by a command, is checked.
    connect(e, &QLineEdit::textChanged, this, [this, name = f.name](const QString& text) { onTextChange(name, text); });
  }

  for (const ResultLabel& r : kResultLabelPlaces) {
    auto* l = new QLabel(client());
    l->setObjectName(QLatin1String(r.name));
    l->setFont(labelFont);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(r.colour));
    l->setPalette(palette);
    l->move(px(r.x), px(r.y));
    if (r.tooltip) l->setToolTip(QString::fromUtf8(r.tooltip));
    setCaption(l, QString());
  }
  label("Label37")->setToolTip(qs(sunrise::ResultWindow{}.durationsTooltip));

  // Today's date and the clock.
  for (auto [name, x] : {std::pair{"Label11", 1320}, std::pair{"Label10", 7080}}) {
    auto* l = new QLabel(client());
    l->setObjectName(QLatin1String(name));
    l->setFont(timesBold(12));
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 128, 128));
    l->setPalette(palette);
    l->move(px(x), px(5760));
    setCaption(l, QString());
  }

  // The status of the year report, hidden until a report runs.
  auto* status = new QLabel(client());
  status->setObjectName(QStringLiteral("Label38"));
  status->setFont(timesBold(12, true));
  QPalette statusPalette = status->palette();
  statusPalette.setColor(QPalette::WindowText, QColor(0, 0, 255));
  status->setPalette(statusPalette);
  status->setAutoFillBackground(true);
  status->move(px(240), px(3480));
  setCaption(status, QString());
  status->hide();

  auto* command = new QPushButton(QStringLiteral("Вычислить"), client());
  command->setObjectName(QStringLiteral("Command1"));
  command->setFont(labelFont);
  command->setGeometry(px(4583), px(5640), px(1215), px(375));
  QPalette buttonPalette = command->palette();
  buttonPalette.setColor(QPalette::Button, QColor(171, 171, 171));  // application workspace grey
  command->setPalette(buttonPalette);
  command->setCursor(lifebuoy);
  connect(command, &QPushButton::clicked, this, &Form1::compute);

  for (const PicturePlace& p : kPicturePlaces) {
    auto* box = new PictureBox(client());
    box->setObjectName(QLatin1String(p.name));
    box->setGeometry(px(p.x), px(p.y), px(p.width), px(p.height));
    box->setPixmap(sunrise::shell::picture(QLatin1String(p.svg), box->size(), p.mirror, p.tint));
    if (p.tooltip) box->setToolTip(QString::fromUtf8(p.tooltip));
    box->setVisible(p.visible);
  }
  for (const char* name : {"Image8", "Image3", "Image4"}) picture(name)->setCursor(lifebuoy);
  picture("Image10")->raise();  // the portrait covers the corner of the window

  connect(picture("Image9"), &PictureBox::clicked, this, [this] {
    picture("Image9")->hide();
    picture("Image8")->show();
  });
  connect(picture("Image8"), &PictureBox::clicked, this, &Form1::yearReport);

  // The picture buttons show their pressed look while the mouse button is
  // down and act on its release. The release may reach the pressed look
  // that took the button's place, so both end the press.
  connect(picture("Image3"), &PictureBox::pressed, this, [this] {
    aboutPressed_ = true;
    picture("Image3")->hide();
    picture("Image6")->show();
  });
  connect(picture("Image4"), &PictureBox::pressed, this, [this] {
    exitPressed_ = true;
    picture("Image4")->hide();
    picture("Image5")->show();
  });
  for (const char* name : {"Image3", "Image6"}) {
    connect(picture(name), &PictureBox::released, this, [this] {
      if (!std::exchange(aboutPressed_, false)) return;
      picture("Image3")->show();
      picture("Image6")->hide();
      showAbout();
    });
  }
  for (const char* name : {"Image4", "Image5"}) {
    connect(picture(name), &PictureBox::released, this, [this] {
      if (!std::exchange(exitPressed_, false)) return;
      picture("Image4")->show();
      picture("Image5")->hide();
      askExit();
    });
  }

  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  timer1_->setInterval(1000);
  connect(timer1_, &QTimer::timeout, this, &Form1::showClock);

  timer2_ = new QTimer(this);
  timer2_->setObjectName(QStringLiteral("Timer2"));
  timer2_->setInterval(1000);
  connect(timer2_, &QTimer::timeout, this, &Form1::farewellTick);
}

Form1::~Form1() { delete about_.data(); }

void Form1::applyTabOrder() {
  QWidget* previous = nullptr;
  for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Command1", "Text5", "Text6", "Text7",
                           "Text8", "Text9", "Text10", "Text11", "Text12"}) {
    auto* w = findChild<QWidget*>(QLatin1String(name));
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

void Form1::showClock() { setCaption(label("Label10"), QStringLiteral("Время ") + services_.timeOfDayText()); }

void Form1::farewellTick() {
  if (farewellTicks_ < 5) ++farewellTicks_;
  QLabel* status = label("Label38");
  if (farewellTicks_ == 1) setCaption(status, QString::fromUtf8(kFarewellText));
  if (farewellTicks_ == 2) {
    status->hide();
    timer2_->stop();
  }
  if (farewellTicks_ >= 5) setCaption(status, QString());
}

void Form1::showAbout() {
  if (!about_) {
    about_ = new AboutBox;
    connect(about_.data(), &AboutBox::closedThroughFrame, this, [this] { services_.endProgram(); });
    centreOnScreen(*about_);
  }
  about_->show();
  about_->raise();
  about_->activateWindow();
}

void Form1::askExit() {
  sunrise::messageAnswer = static_cast<std::int16_t>(
      services_.messageBox(QString::fromUtf8(kExitQuestion), MessageIcon::Question, MessageButtons::YesNo));
  if (sunrise::messageAnswer == kAnswerYes) close();
}

void Form1::openCoordinatesPage() {
  if (!services_.openAddress(QString::fromUtf8(sunrise::settings::kCoordinatesPageUrl))) {
    sunrise::messageAnswer = static_cast<std::int16_t>(services_.messageBox(
        QString::fromUtf8(kCoordinatesFailedText), MessageIcon::Exclamation, MessageButtons::Ok));
  }
}

void Form1::closeEvent(QCloseEvent* event) {
  // The About box closes first; it no longer ends the program by itself.
  if (about_) {
    about_->disconnect(this);
    delete about_.data();
  }
  event->accept();
  // A report in progress stops with the program.
  if (reportRunning_) services_.endProgram();
}

QLabel* Form1::label(std::string_view name) const {
  return client()->findChild<QLabel*>(qs(name), Qt::FindDirectChildrenOnly);
}

PictureBox* Form1::picture(std::string_view name) const {
  return client()->findChild<PictureBox*>(qs(name), Qt::FindDirectChildrenOnly);
}

sunrise::ResultWindow Form1::readResultWindow() const {
  sunrise::ResultWindow w;
  for (const sunrise::LabelInfo& l : sunrise::kResultLabels) w.*l.text = std8(label(l.name)->text());
  w.durationsTooltip = std8(label("Label37")->toolTip());
  for (const sunrise::PictureInfo& p : sunrise::kResultPictures) w.*p.visible = !picture(p.name)->isHidden();
  return w;
}

void Form1::writeResultWindow(const sunrise::ResultWindow& w) {
  for (const sunrise::LabelInfo& l : sunrise::kResultLabels) setCaption(label(l.name), qs(w.*l.text));
  label("Label37")->setToolTip(qs(w.durationsTooltip));
  for (const sunrise::PictureInfo& p : sunrise::kResultPictures) picture(p.name)->setVisible(w.*p.visible);
}

sunrise::FieldTexts Form1::readFields() const {
  sunrise::FieldTexts texts;
  for (const sunrise::FieldInfo& f : sunrise::kFields)
    texts.*f.text = std8(findChild<QLineEdit*>(qs(f.name))->text());
  return texts;
}

void Form1::writeFields(const sunrise::FieldTexts& fields) {
  for (const sunrise::FieldInfo& f : sunrise::kFields) {
    auto* e = findChild<QLineEdit*>(qs(f.name));
    const QString text = qs(fields.*f.text);
    if (e->text() != text) e->setText(text);
  }
}

void Form1::onTextChange(std::string_view name, const QString& text) {
  // The field, its caret and the focus stay as they are.
  if (const auto warning = sunrise::liveCheck(name, std8(text))) {
    sunrise::messageAnswer = static_cast<std::int16_t>(
        services_.messageBox(qs(sunrise::warningText(*warning)), MessageIcon::Exclamation, MessageButtons::Ok));
  }
}

void Form1::compute() {
  if (reportRunning_) return;
  const sunrise::FieldTexts texts = readFields();

  setCaption(label("Label38"), QString());
  sunrise::ResultWindow window = readResultWindow();
  const sunrise::ComputeRun run =
      sunrise::runComputeCommand(texts, input_, std8(QLocale().decimalPoint()), window);
  input_ = run.prelude.input;
  dayResult_ = run.result;

  writeFields(run.prelude.fields);
  if (run.prelude.stage != sunrise::PreludeStage::PresenceAndDate) {
    for (const char* name : {"Image8", "Image9"}) {
      PictureBox* p = picture(name);
      p->move(p->x(), px(kYearButtonComputedTop));
    }
  }
  writeResultWindow(window);
}

void Form1::setReportControlsEnabled(bool enabled) {
  findChild<QPushButton*>(QStringLiteral("Command1"))->setEnabled(enabled);
  picture("Image8")->setEnabled(enabled);
  picture("Image9")->setEnabled(enabled);
  for (const sunrise::FieldInfo& f : sunrise::kFields) findChild<QLineEdit*>(qs(f.name))->setEnabled(enabled);
}

void Form1::yearReport() {
  if (reportRunning_) return;
  reportRunning_ = true;
  QPointer<QWidget> focused = focusWidget();
  setReportControlsEnabled(false);

  // Before its checks the command enables Timer2 (the farewell follows it).
  if (!timer2_->isActive()) timer2_->start();

  const sunrise::FieldTexts texts = readFields();
  sunrise::ResultWindow window = readResultWindow();
  const sunrise::ReportSettings settings{services_.reportFolder(), std8(QLocale().decimalPoint()),
                                         sunrise::settings::kSiteAddress};
  bool firstDay = true;
  const auto beforeEachDay = [&] {
    if (firstDay) {
      // The checks have passed: the window shows what they did and the wait
      // text before the first day is computed.
      firstDay = false;
      writeFields(sunrise::runPrelude(texts, input_).fields);
      writeResultWindow(window);
      QLabel* status = label("Label38");
      setCaption(status, qs(sunrise::kReportWaitText));
      status->show();
    }
    QCoreApplication::processEvents();
  };
  // The summer-time field shows the text each row was computed with.
  const auto onRow = [&](const sunrise::YearRow& row) {
    auto* field = findChild<QLineEdit*>(QStringLiteral("Text11"));
    if (field->text() != qs(row.summerText)) field->setText(qs(row.summerText));
  };
  const sunrise::YearReportRun run =
      sunrise::runYearReportCommand(texts, input_, settings, window, beforeEachDay, onRow);

  // The finishing step.
  input_ = run.prelude.input;
  sunrise::FieldTexts fields = run.prelude.fields;
  if (!run.path.empty()) fields.summerTime = run.summerText;
  writeFields(fields);
  writeResultWindow(window);
  // The completion or failure text replaces the wait text. When the
  // farewell has already hidden the status during the days, it stays hidden.
  if (!run.label38.empty()) {
    QLabel* status = label("Label38");
    setCaption(status, qs(run.label38));
    if (firstDay) status->show();  // no day ran: the wait text was never shown
  }
  if (!run.path.empty() && !timer2_->isActive()) timer2_->start();

  setReportControlsEnabled(true);
  if (focused) focused->setFocus();
  reportRunning_ = false;
}

void Form1::clearResults() {
  sunrise::ResultWindow w = readResultWindow();
  sunrise::resetResults(w);
  writeResultWindow(w);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F1) clearResults();
    if (key->key() == Qt::Key_F10) picture("Image10")->show();
  } else if (event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F10 && !key->isAutoRepeat()) picture("Image10")->hide();
  } else if (event->type() == QEvent::MouseButtonRelease && watched == label("Label20")) {
    openCoordinatesPage();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace sunrise::shell
