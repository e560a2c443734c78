#pragma once

#include <QPointer>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "shell/about_box.h"
#include "shell/form1_layout.h"
#include "shell/framed_window.h"
#include "gps/gps_worker.h"
#include "window/main_window.h"
#include "window/window_services.h"

class QAction;
class QCloseEvent;
class QTimer;

namespace sunrise::shell {

class Services;

// The main window in Qt: it builds the controls of Form1, hands every event
// of theirs to the engine, and shows the engine's state in them. It draws
// its own frame, and its caption is painted as a gradient; the controls
// stand on the client area inside the frame. For the engine it is the
// toolkit: timers, message boxes, pending events, the About box, closing.
class Form1 : public FramedWindow, private WindowServices, private GpsServices {
  Q_OBJECT

 public:
  // The client area, fixed, in pixels (10380 × 6735 twips).
  static constexpr int kClientWidth = pixels(kMainClientWidth);
  static constexpr int kClientHeight = pixels(kMainClientHeight);

  explicit Form1(Services& services, QWidget* parent = nullptr);
  ~Form1() override;

  // The window's start (its Load event); false when another instance runs,
  // and the window must not be shown.
  bool load();

  // The event handlers, named after the control and the event.
  void onCommand1Click();
  void onImage8Click();
  void onImage9Click();
  void onImage3Press();
  void onImage3Release();
  void onImage4Press();
  void onImage4Release();
  void onLabel20Click();
  void onMenuCommand(MenuCommand command);
  void onTimer1Tick();
  void onTimer2Tick();
  void onFieldChange(Field field, const QString& text);
  // A GPS reading has come back from the worker's thread.
  void onGpsReading(const GpsReading& reading);

  // The GPS commands, reading on a worker thread, with the source kept in
  // settings.
  void useGps(SettingsStore& settings);

  const MainWindow& engine() const { return engine_; }
  const Form1Controls& controls() const { return controls_; }
  // The system menu's item of the command.
  QAction* menuAction(MenuCommand command) const;
  // The About box; null while none is open.
  AboutBox* aboutBox() const { return about_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Every control takes what the engine's state says.
  void showState();
  void connectControls();
  void addMenuCommands();

  // The engine's view of the toolkit.
  void installCaptionPainter() override;
  bool anotherInstanceRunning() override;
  void activateKeyboardLayout(std::uint32_t layout) override;
  int messageBox(std::string_view text, MessageIcon icon, MessageButtons buttons) override;
  void setTimerEnabled(Timer timer, bool enabled) override;
  void processPendingEvents() override;
  std::string todayText() override;
  std::string timeOfDayText() override;
  std::string decimalSeparator() override;
  std::string reportFolder() override;
  std::string programDirectory() override;
  bool fileExists(std::string_view path) override;
  bool openAddress(std::string_view address) override;
  void showAboutBox() override;
  void closeAboutBox() override;
  void closeMainWindow() override;
  void endProgram() override;
  std::optional<SummerSwitch> askSummerSwitch(const SummerSwitch& shown) override;

  Services& services_;
  MainWindow engine_;
  Form1Controls controls_;
  QTimer* timer1_ = nullptr;
  QTimer* timer2_ = nullptr;
  QPointer<AboutBox> about_;
  std::vector<std::pair<MenuCommand, QAction*>> menuActions_;
  // The engine's view of the GPS: a reading on the worker's thread, the box
  // of the source.
  void startGpsReading(const GpsSource& source, std::chrono::milliseconds wait) override;
  std::optional<std::string> chooseGpsSource(const GpsSource& current) override;
  std::unique_ptr<GpsWorker> gpsWorker_;
  const QEvent* keyEvent_ = nullptr;  // the key last handled, and the control it came to
  QPointer<QWidget> keyReceiver_;
};

}  // namespace sunrise::shell
