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
#include <QShortcut>
#include <QTimer>

#include "shell/caption_painter.h"
#include "shell/field_edit.h"
#include "shell/look.h"
#include "shell/picture_box.h"
#include "shell/pictures.h"
#include "shell/qt_translation.h"
#include "shell/screen_placement.h"
#include "shell/modal_boxes.h"
#include "shell/system_menu.h"
#include "shell/utf8_text.h"

namespace sunrise::shell {

namespace {

// The engine's bits of the keys held, and Qt's.
Qt::KeyboardModifiers heldModifiers(int held) {
  Qt::KeyboardModifiers modifiers;
  if ((held & kControlHeld) != 0) modifiers |= Qt::ControlModifier;
  if ((held & kShiftHeld) != 0) modifiers |= Qt::ShiftModifier;
  if ((held & kAltHeld) != 0) modifiers |= Qt::AltModifier;
  return modifiers;
}

int heldBits(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ControlModifier ? kControlHeld : 0) | (modifiers & Qt::ShiftModifier ? kShiftHeld : 0) |
         (modifiers & Qt::AltModifier ? kAltHeld : 0);
}

}  // namespace

Form1::Form1(SystemServices& system, ModalBoxes& boxes, SettingsStore& settings, QWidget* parent)
    : FramedWindow(QSize(kClientWidth, kClientHeight), parent),
      boxes_(boxes),
      engine_({.toolkit = *this, .system = system, .gps = *this, .settings = settings}) {
  // The GPS readings, on a worker thread, are handed back to the window's
  // thread as queued calls; a window already gone takes its queued calls
  // with it.
  gpsWorker_ = std::make_unique<GpsWorker>([this](GpsReading reading) {
    QMetaObject::invokeMethod(
        this, [this, reading = std::move(reading)] { engine_.onGpsReading(reading); }, Qt::QueuedConnection);
  });
  setWindowTitle(qs(text(kMainWindowTitle)));
  QIcon icon;
  for (int side : {16, 32}) icon.addPixmap(picture(QStringLiteral("lifebuoy"), QSize(side, side)));
  setWindowIcon(icon);

  controls_ = buildForm1Controls(*client());
  for (const TimerRow& row : kTimers) {
    // An interval of 0 ticks as soon as the window has nothing else to do.
    auto* t = new QTimer(this);
    t->setObjectName(qs(row.control));
    t->setInterval(row.milliseconds);
    timers_[static_cast<std::size_t>(row.timer)] = t;
  }
  connectControls();
  addMenuCommands();
  display(engine_.state());
  controls_.field(Field::day)->setFocus();
}

Form1::~Form1() {
  // A reading still running is no longer delivered, nor a fix followed.
  gpsWorker_.reset();
  gpsFollower_.reset();
  QCoreApplication::instance()->removeEventFilter(this);
  delete about_.data();
}

bool Form1::load() { return engine_.load(); }

void Form1::connectControls() {
  const Form1Controls& c = controls_;
  MainWindow* engine = &engine_;
  for (Field field : kAllFields) {
    // Every change of the text, typed, pasted or written by the engine.
    connect(c.field(field), &QLineEdit::textChanged, this,
            [engine, field](const QString& text) { engine->onFieldChange(field, std8(text)); });
  }
  connect(c.compute, &QPushButton::clicked, this, [engine] { engine->onComputeClick(); });
  connect(c.picture(Picture::yearReportButton), &PictureBox::clicked, this, [engine] { engine->onYearReportClick(); });
  connect(c.picture(Picture::yearReportStandBy), &PictureBox::clicked, this, [engine] { engine->onYearReportStandByClick(); });
  // The picture buttons show their pressed look while the mouse button is
  // down and act on its release. The release may reach the pressed look
  // that took the button's place, so both end the press.
  connect(c.picture(Picture::aboutButton), &PictureBox::pressed, this, [engine] { engine->onAboutPress(); });
  connect(c.picture(Picture::exitButton), &PictureBox::pressed, this, [engine] { engine->onExitPress(); });
  for (Picture p : {Picture::aboutButton, Picture::aboutPressed})
    connect(c.picture(p), &PictureBox::released, this, [engine] { engine->onAboutRelease(); });
  for (Picture p : {Picture::exitButton, Picture::exitPressed})
    connect(c.picture(p), &PictureBox::released, this, [engine] { engine->onExitRelease(); });
  for (const TimerRow& row : kTimers)
    connect(timers_[static_cast<std::size_t>(row.timer)], &QTimer::timeout, this,
            [engine, timer = row.timer] { engine->onTimer(timer); });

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
    action->setCheckable(row.checked != nullptr);
    connect(action, &QAction::triggered, this, [this, command = row.command] { engine_.onMenuCommand(command); });
    menuActions_.emplace_back(row.command, action);
    // A letter's key with the keys held (Ctrl+F) is a shortcut of the
    // window, which finds it in any keyboard layout.
    if (row.held != 0 && row.key >= 'A' && row.key <= 'Z') {
      const Qt::KeyboardModifiers held = heldModifiers(row.held);
      auto* shortcut = new QShortcut(QKeySequence(QKeyCombination(held, static_cast<Qt::Key>(row.key))), this);
      connect(shortcut, &QShortcut::activated, this, [this, key = row.key, bits = row.held] { engine_.onKeyDown(key, bits); });
    }
  }
}

QAction* Form1::menuAction(MenuCommand command) const {
  for (const auto& [c, action] : menuActions_)
    if (c == command) return action;
  return nullptr;
}

void Form1::display(const MainWindowState& s) {
  if (shown_ == s) return;
  // The fields are locked while a report runs: the control that had the
  // focus then has it back once they are free again.
  const bool locks = s.inputEnabled != (shown_ ? shown_->inputEnabled : true);
  if (locks && !s.inputEnabled) focusBeforeLock_ = focusWidget();
  shown_ = s;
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
    box->move(box->x(), pixels(pictureTop(s, row.picture)));
    box->setEnabled(pictureEnabled(s, row.picture));
    box->setVisible(pictureVisible(s, row.picture));
  }
  c.compute->setEnabled(s.inputEnabled);
  for (auto [label, text] : {std::pair{c.today, &s.todayText}, std::pair{c.clock, &s.clockText}}) {
    if (label->text() != qs(*text)) setCaption(*label, qs(*text));
  }
  if (c.status->text() != qs(s.statusText)) setWrappedCaption(*c.status, qs(s.statusText), pixels(kStatusLabelWidth));
  c.status->setVisible(s.statusVisible);
  for (const auto& [command, action] : menuActions_)
    if (const MenuCommandRow& row = menuCommandRow(command); row.checked != nullptr) action->setChecked(s.*row.checked);
  if (locks && s.inputEnabled && focusBeforeLock_) focusBeforeLock_->setFocus();
}

void Form1::startGpsReading(const GpsSource& source, std::chrono::milliseconds wait) {
  if (gpsWorker_) gpsWorker_->start(source, wait);
}

void Form1::startGpsFollowing(const GpsSource& source) {
  // Each fix and failure comes to the window's thread as a queued call; one
  // still queued when following stops is not taken by the engine.
  gpsFollower_ = std::make_unique<GpsFollower>(
      source,
      [this](GpsReading reading) {
        QMetaObject::invokeMethod(
            this, [this, reading = std::move(reading)] { engine_.onGpsFollowReading(reading); },
            Qt::QueuedConnection);
      },
      GpsFollower::Timing{kGpsWait, kGpsFollowRetry});
}

void Form1::stopGpsFollowing() { gpsFollower_.reset(); }

void Form1::showGpsSourceBox(const GpsSource& current) {
  bool ok = false;
  const QString text = QInputDialog::getText(
      this, qs(sunrise::text(Text::gpsSourceTitle)), qs(sunrise::text(Text::gpsSourcePromptPosix)),
      QLineEdit::Normal, qs(gpsSourceText(current)), &ok);
  engine_.onGpsSourceBoxClosed(ok ? std::optional<std::string>(std8(text.trimmed())) : std::nullopt);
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
      const int held = heldBits(key->modifiers());
      if (!windowTakesKey(code, held)) code = 0;
      if (code != 0 && type == QEvent::KeyPress) engine_.onKeyDown(code, held);
      if (code != 0 && type == QEvent::KeyRelease && !key->isAutoRepeat()) engine_.onKeyUp(code);
    }
  } else if (type == QEvent::MouseButtonRelease && watched == controls_.coordinatesLink) {
    engine_.onCoordinatesLinkClick();
  }
  return FramedWindow::eventFilter(watched, event);
}

void Form1::closeEvent(QCloseEvent* event) {
  event->accept();
  engine_.onClose();
}

void Form1::installCaptionPainter() { hookCaption(*this); }

void Form1::showMessageBox(std::string_view text, MessageIcon icon, MessageButtons buttons) {
  engine_.onMessageBoxClosed(boxes_.messageBox(text, icon, buttons));
}

void Form1::setTimerEnabled(Timer timer, bool enabled) {
  QTimer* t = timers_[static_cast<std::size_t>(timer)];
  if (enabled) {
    t->start();
  } else {
    t->stop();
  }
}

void Form1::showSummerSwitchBox(const SummerSwitch& shown, std::string_view reason) {
  engine_.onSummerSwitchBoxClosed(boxes_.askSummerSwitch(this, shown, reason));
}

void Form1::showAlmanacBox(const AlmanacBoxView& view, const AlmanacRecompute& recompute) {
  boxes_.showAlmanacBox(this, view, recompute);
}

void Form1::showPlaceBox(const PlaceBoxView& view) {
  if (!placeBox_) {
    PlaceDialog::Events events;
    events.typed = [this](const std::string& typed) { engine_.onPlaceTyped(typed); };
    events.chosen = [this](std::size_t row) { engine_.onPlaceChosen(row); };
    events.closed = [this] {
      engine_.onPlaceBoxClosed();
      closePlaceBox();
    };
    placeBox_ = new PlaceDialog(std::move(events), this);
    placeBox_->showView(view);
    // Modal to the window, without a loop of its own: its events come
    // through the window's.
    placeBox_->show();
    placeBox_->raise();
    placeBox_->activateWindow();
    return;
  }
  placeBox_->showView(view);
}

void Form1::closePlaceBox() {
  if (!placeBox_) return;
  placeBox_->hide();
  // The box's own event may be what closes it: it goes once that has returned.
  placeBox_->deleteLater();
  placeBox_ = nullptr;
  // The window takes the keys again, Ctrl+F among them.
  activateWindow();
}

void Form1::showAboutBox() {
  if (!about_) {
    about_ = new AboutBox;
    connect(about_.data(), &AboutBox::okClicked, this, [this] { engine_.onAboutOkClick(); });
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

void Form1::showTexts() {
  useQtTextsOfTheLanguage();
  setWindowTitle(qs(text(kMainWindowTitle)));
  showForm1Texts(*client(), controls_);
  systemMenu()->showTexts();
  for (const auto& [command, action] : menuActions_) action->setText(qs(menuItemText(menuCommandRow(command))));
  update();
}

}  // namespace sunrise::shell
