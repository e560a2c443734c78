#pragma once

#include <QPointer>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "shell/about_box.h"
#include "shell/place_dialog.h"
#include "shell/form1_layout.h"
#include "shell/framed_window.h"
#include "gps/gps_follower.h"
#include "gps/gps_worker.h"
#include "window/main_window.h"
#include "window/window_services.h"

class QAction;
class QCloseEvent;
class QTimer;

namespace sunrise::shell {

class ModalBoxes;

// The main window in Qt: it builds the controls of Form1, connects every
// event of theirs to the engine's handler, and shows the state the engine
// hands it. It draws its own frame, and its caption is painted as a
// gradient; the controls stand on the client area inside the frame. For the
// engine it is the toolkit: timers, boxes, the About box, closing. Its
// boxes are modal: each hands its answer to the engine as it closes.
class Form1 : public FramedWindow, private ToolkitServices, private GpsServices {
  Q_OBJECT

 public:
  // The client area, fixed, in pixels (10380 × 6735 twips).
  static constexpr int kClientWidth = pixels(kMainClientWidth);
  static constexpr int kClientHeight = pixels(kMainClientHeight);

  // The boxes are the window's modal boxes, kept apart so that the tests
  // can answer them; settings is the store of what the window remembers
  // (the summer-time choice, the GPS source, the language).
  Form1(SystemServices& system, ModalBoxes& boxes, SettingsStore& settings, QWidget* parent = nullptr);
  ~Form1() override;

  // The window's start (its Load event); false when another instance runs,
  // and the window must not be shown.
  bool load();

  MainWindow& engine() { return engine_; }
  const MainWindow& engine() const { return engine_; }
  const Form1Controls& controls() const { return controls_; }
  // The system menu's item of the command.
  QAction* menuAction(MenuCommand command) const;
  // The About box; null while none is open.
  AboutBox* aboutBox() const { return about_; }
  // The place box; null while none is open.
  PlaceDialog* placeBox() const { return placeBox_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void connectControls();
  void addMenuCommands();

  // The engine's view of the toolkit. display: every control takes what the
  // state says; a state equal to the one shown last changes nothing.
  void display(const MainWindowState& state) override;
  void installCaptionPainter() override;
  void showMessageBox(std::string_view text, MessageIcon icon, MessageButtons buttons) override;
  void setTimerEnabled(Timer timer, bool enabled) override;
  void showAboutBox() override;
  void closeAboutBox() override;
  void closeMainWindow() override;
  void showTexts() override;
  void showSummerSwitchBox(const SummerSwitch& shown, std::string_view reason) override;
  void showAlmanacBox(const AlmanacBoxView& view, const AlmanacRecompute& recompute) override;
  void showPlaceBox(const PlaceBoxView& view) override;
  void closePlaceBox() override;

  ModalBoxes& boxes_;
  MainWindow engine_;
  std::optional<MainWindowState> shown_;  // the state the controls show
  QPointer<QWidget> focusBeforeLock_;    // had the focus when the fields were locked
  Form1Controls controls_;
  std::array<QTimer*, kTimers.size()> timers_{};  // by Timer
  QPointer<AboutBox> about_;
  QPointer<PlaceDialog> placeBox_;
  std::vector<std::pair<MenuCommand, QAction*>> menuActions_;
  // The engine's view of the GPS: a reading on the worker's thread, the box
  // of the source.
  void startGpsReading(const GpsSource& source, std::chrono::milliseconds wait) override;
  void startGpsFollowing(const GpsSource& source) override;
  void stopGpsFollowing() override;
  void showGpsSourceBox(const GpsSource& current) override;
  std::unique_ptr<GpsWorker> gpsWorker_;
  std::unique_ptr<GpsFollower> gpsFollower_;  // while following
  const QEvent* keyEvent_ = nullptr;  // the key last handled, and the control it came to
  QPointer<QWidget> keyReceiver_;
};

}  // namespace sunrise::shell
