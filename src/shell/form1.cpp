#include "shell/form1.h"

#include <QAction>
#include <QInputDialog>
#include <QMetaObject>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "shell/caption_painter.h"
#include "shell/field_edit.h"
#include "shell/look.h"
#include "shell/picture_box.h"
#include "shell/pictures.h"
#include "shell/screen_placement.h"
#include "shell/services.h"
#include "shell/system_menu.h"
#include "shell/utf8_text.h"

namespace sunrise::shell {

Form1::Form1(Services& services, QWidget* parent)
    : FramedWindow(QSize(kClientWidth, kClientHeight), parent), services_(services), engine_(*this) {
  setWindowTitle(qs(kMainWindowTitle));
  QIcon icon;
  for (int side : {16, 32}) icon.addPixmap(picture(QStringLiteral("lifebuoy"), QSize(side, side)));
  setWindowIcon(icon);

  controls_ = buildForm1Controls(*client());
  for (Timer timer : {Timer::clock, Timer::farewell}) {
    auto* t = new QTimer(this);
    t->setObjectName(timer == Timer::clock ? QStringLiteral("Timer1") : QStringLiteral("Timer2"));
    t->setInterval(1000);
    (timer == Timer::clock ? timer1_ : timer2_) = t;
  }
  connectControls();
  addMenuCommands();
  showState();
  controls_.field(Field::day)->setFocus();
}

Form1::~Form1() {
  // A reading still running is no longer delivered.
  gpsWorker_.reset();
  QCoreApplication::instance()->removeEventFilter(this);
  delete about_.data();
}

bool Form1::load() {
  const bool loaded = engine_.load();
  showState();
  return loaded;
}

void Form1::connectControls() {
  const Form1Controls& c = controls_;
  for (Field field : kAllFields) {
    // Every change of the text, typed, pasted or written by the engine.
    connect(c.field(field), &QLineEdit::textChanged, this,
            [this, field](const QString& text) { onFieldChange(field, text); });
  }
  connect(c.compute, &QPushButton::clicked, this, &Form1::onCommand1Click);
  connect(c.picture(Picture::yearReportButton), &PictureBox::clicked, this, &Form1::onImage8Click);
  connect(c.picture(Picture::yearReportStandBy), &PictureBox::clicked, this, &Form1::onImage9Click);
  // The picture buttons show their pressed look while the mouse button is
  // down and act on its release. The release may reach the pressed look
  // that took the button's place, so both end the press.
  connect(c.picture(Picture::aboutButton), &PictureBox::pressed, this, &Form1::onImage3Press);
  connect(c.picture(Picture::exitButton), &PictureBox::pressed, this, &Form1::onImage4Press);
  for (Picture p : {Picture::aboutButton, Picture::aboutPressed})
    connect(c.picture(p), &PictureBox::released, this, &Form1::onImage3Release);
  for (Picture p : {Picture::exitButton, Picture::exitPressed})
    connect(c.picture(p), &PictureBox::released, this, &Form1::onImage4Release);
  connect(timer1_, &QTimer::timeout, this, &Form1::onTimer1Tick);
  connect(timer2_, &QTimer::timeout, this, &Form1::onTimer2Tick);

  // Key preview: the window sees F1 and F10 whatever control has the
  // focus, through one filter on the application; it also sees the
  // release that is the click of the link, a caption.
  QCoreApplication::instance()->installEventFilter(this);
}

void Form1::addMenuCommands() {
  SystemMenu* menu = systemMenu();
  menu->addSeparator();
  for (const MenuCommandRow& row : kMenuCommands) {
    // The key's name after the tab shows in the menu's shortcut column;
    // the key itself comes through the key preview.
    QAction* action = menu->addAction(qs(menuItemText(row)));
    connect(action, &QAction::triggered, this, [this, command = row.command] { onMenuCommand(command); });
    menuActions_.emplace_back(row.command, action);
  }
}

QAction* Form1::menuAction(MenuCommand command) const {
  for (const auto& [c, action] : menuActions_)
    if (c == command) return action;
  return nullptr;
}

void Form1::showState() {
  const MainWindowState& s = engine_.state();
  const Form1Controls& c = controls_;
  for (Field field : kAllFields) {
    FieldEdit* edit = c.field(field);
    const QString text = qs(s.fields[field]);
    // The field's Change event follows; the engine has checked the text.
    if (edit->text() != text) edit->setText(text);
    edit->setEnabled(s.inputEnabled);
  }
  for (const ResultLabelRow& row : kResultLabels) {
    QLabel* label = c.resultLabel(row.label);
    const QString text = qs(s.results.*row.text);
    if (label->text() != text) setCaption(*label, text);
  }
  c.resultLabel(ResultLabel::durations)->setToolTip(qs(s.results.durationsTooltip));
  for (const PictureRow& row : kPictures) {
    PictureBox* box = c.picture(row.picture);
    box->setVisible(pictureVisible(s, row.picture));
  }
  for (Picture p : {Picture::yearReportButton, Picture::yearReportStandBy}) {
    PictureBox* box = c.picture(p);
    box->move(box->x(), pixels(s.yearButtonsTop));
    box->setEnabled(s.inputEnabled);
  }
  c.compute->setEnabled(s.inputEnabled);
  for (auto [label, text] : {std::pair{c.today, &s.todayText}, std::pair{c.clock, &s.clockText},
                             std::pair{c.status, &s.statusText}}) {
    if (label->text() != qs(*text)) setCaption(*label, qs(*text));
  }
  c.status->setVisible(s.statusVisible);
}

void Form1::onCommand1Click() {
  engine_.onCommand1Click();
  showState();
}

void Form1::onImage8Click() {
  QPointer<QWidget> focused = focusWidget();
  engine_.onImage8Click();
  showState();
  // The fields were locked while the report ran; the focus goes back.
  if (focused) focused->setFocus();
}

void Form1::onImage9Click() {
  engine_.onImage9Click();
  showState();
}

void Form1::onImage3Press() {
  engine_.onImage3Press();
  showState();
}

void Form1::onImage3Release() {
  engine_.onImage3Release();
  showState();
}

void Form1::onImage4Press() {
  engine_.onImage4Press();
  showState();
}

void Form1::onImage4Release() {
  engine_.onImage4Release();
  showState();
}

void Form1::onLabel20Click() {
  engine_.onLabel20Click();
  showState();
}

void Form1::onMenuCommand(MenuCommand command) {
  engine_.onMenuCommand(command);
  showState();
}

void Form1::useGps(SettingsStore& settings) {
  // The reading is handed back to the window's thread as a queued call; a
  // window already gone takes its queued calls with it.
  gpsWorker_ = std::make_unique<GpsWorker>([this](GpsReading reading) {
    QMetaObject::invokeMethod(
        this, [this, reading = std::move(reading)] { onGpsReading(reading); }, Qt::QueuedConnection);
  });
  engine_.useGps(*this, settings);
}

void Form1::onGpsReading(const GpsReading& reading) {
  engine_.onGpsReading(reading);
  showState();
}

void Form1::startGpsReading(const GpsSource& source, std::chrono::milliseconds wait) {
  if (gpsWorker_) gpsWorker_->start(source, wait);
}

std::optional<std::string> Form1::chooseGpsSource(const GpsSource& current) {
  showState();
  bool ok = false;
  const QString text = QInputDialog::getText(
      this, QStringLiteral("Источник GPS"),
      QStringLiteral("Откуда брать позицию и дату:\n"
                     "gpsd или gpsd:УЗЕЛ:ПОРТ — служба gpsd (порт 2947);\n"
                     "udp или udp:ПОРТ — NMEA по сети от мультиплексора (порт 10110);\n"
                     "serial:УСТРОЙСТВО или serial:УСТРОЙСТВО:СКОРОСТЬ — приемник\n"
                     "на последовательном порту (/dev/ttyUSB0, 4800 бод)."),
      QLineEdit::Normal, qs(gpsSourceText(current)), &ok);
  if (!ok) return std::nullopt;
  return std8(text.trimmed());
}

void Form1::onTimer1Tick() {
  engine_.onTimer1Tick();
  showState();
}

void Form1::onTimer2Tick() {
  engine_.onTimer2Tick();
  showState();
}

void Form1::onFieldChange(Field field, const QString& text) {
  // A text the engine wrote itself has had its check.
  const std::string typed = std8(text);
  if (typed == engine_.state().fields[field]) return;
  engine_.onFieldChange(field, typed);
  showState();
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // A key a control leaves goes on to its parents as the same event:
    // the window handles it at the first control only.
    const bool passedOn = event == keyEvent_ && widget != nullptr && keyReceiver_ && widget != keyReceiver_ &&
                          widget->isAncestorOf(keyReceiver_);
    if (widget != nullptr && widget->window() == this && !passedOn) {
      keyEvent_ = event;
      keyReceiver_ = widget;
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool functionKey = key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F12;
      int code = functionKey ? kKeyF1 + (key->key() - Qt::Key_F1) : 0;
      if (!windowTakesKey(code)) code = 0;
      if (code != 0 && type == QEvent::KeyPress) engine_.onKeyDown(code);
      if (code != 0 && type == QEvent::KeyRelease && !key->isAutoRepeat()) engine_.onKeyUp(code);
      if (code != 0) showState();
    }
  } else if (type == QEvent::MouseButtonRelease && watched == controls_.coordinatesLink) {
    onLabel20Click();
  }
  return FramedWindow::eventFilter(watched, event);
}

void Form1::closeEvent(QCloseEvent* event) {
  event->accept();
  engine_.onClose();
}

void Form1::installCaptionPainter() { hookCaption(*this); }

bool Form1::anotherInstanceRunning() { return services_.anotherInstanceRunning(); }

// Keyboard layouts cannot be activated per program on the Linux desktops;
// the hemisphere fields upper-case what they take instead.
void Form1::activateKeyboardLayout(std::uint32_t) {}

int Form1::messageBox(std::string_view text, MessageIcon icon, MessageButtons buttons) {
  showState();
  return services_.messageBox(qs(text), icon, buttons);
}

void Form1::setTimerEnabled(Timer timer, bool enabled) {
  QTimer* t = timer == Timer::clock ? timer1_ : timer2_;
  if (enabled && !t->isActive()) t->start();
  if (!enabled) t->stop();
}

void Form1::processPendingEvents() {
  showState();
  QCoreApplication::processEvents();
}

std::optional<SummerSwitch> Form1::askSummerSwitch(const SummerSwitch& shown) {
  showState();
  return services_.askSummerSwitch(this, shown);
}

std::string Form1::todayText() { return std8(services_.todayText()); }
std::string Form1::timeOfDayText() { return std8(services_.timeOfDayText()); }
std::string Form1::decimalSeparator() { return services_.decimalSeparator(); }
std::string Form1::reportFolder() { return services_.reportFolder(); }
std::string Form1::programDirectory() { return std8(QCoreApplication::applicationDirPath()); }
bool Form1::fileExists(std::string_view path) { return services_.fileExists(qs(path)); }
bool Form1::openAddress(std::string_view address) { return services_.openAddress(qs(address)); }

void Form1::showAboutBox() {
  if (!about_) {
    about_ = new AboutBox;
    connect(about_.data(), &AboutBox::okClicked, this, [this] {
      engine_.onAboutOkClick();
      showState();
    });
    connect(about_.data(), &AboutBox::closedThroughFrame, this, [this] { engine_.onAboutClosedThroughFrame(); });
    centreOnScreen(*about_);
  }
  about_->show();
  about_->raise();
  about_->activateWindow();
}

void Form1::closeAboutBox() {
  if (!about_) return;
  about_->disconnect(this);
  about_->hide();
  // Its own Ok may be what closes it: it goes once its signal has returned.
  about_->deleteLater();
  about_ = nullptr;
}

void Form1::closeMainWindow() { close(); }

void Form1::endProgram() { services_.endProgram(); }

}  // namespace sunrise::shell
