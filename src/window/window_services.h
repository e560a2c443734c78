#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/almanac_rows.h"
#include "gps/gps_source.h"
#include "report/summer_switch.h"
#include "window/main_window_state.h"
#include "window/place_box.h"

// What the windows ask of the toolkit and of the system, as two services
// by who provides them: the toolkit's parts are implemented by each face's
// window, the system's by one class per platform. No call of either waits
// for the user or for a program: a box's answer comes back to the engine
// as an event of its own, and what would be waited for (a file held by
// another program, an opener's first moment) as timer ticks. The engine's
// tests pass doubles that never block.
namespace sunrise {

enum class MessageIcon { exclamation, question };
enum class MessageButtons { ok, yesNo };

// Codes of the buttons that close a message box.
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;


// English (United States): the hemisphere fields take Latin letters.
inline constexpr std::uint32_t kUsEnglishLayout = 0x04090409;

// The almanac box's three fields as typed: the zone time, the observed
// bearing (empty for none) and the height of eye.
struct AlmanacBoxTexts {
  std::string time;
  std::string bearing;
  std::string eyeHeight;

  bool operator==(const AlmanacBoxTexts&) const = default;
};

// What the almanac box shows: its fields' texts, beside each field the
// warning of a text refused (empty when the text holds), and the rows of
// the almanac last computed.
struct AlmanacBoxView {
  AlmanacBoxTexts texts;
  std::string timeWarning;
  std::string bearingWarning;
  std::string eyeHeightWarning;
  std::vector<AlmanacRow> rows;
};

// The box's Recompute: the view for the texts as they stand.
using AlmanacRecompute = std::function<AlmanacBoxView(const AlmanacBoxTexts&)>;

// The toolkit's parts: the window's controls, its boxes and timers, the
// About box and closing.
//
// Each box that answers hands its answer to the engine's handler of that
// box (MainWindow::onMessageBoxClosed, onSummerSwitchBoxClosed,
// onGpsSourceBoxClosed) once the user has closed it. A face may show the
// box modally and hand the answer before the call that showed it returns,
// or show it and hand the answer later; the engine keeps what it was doing
// until the answer comes, and takes the answers in the order it showed the
// boxes.
class ToolkitServices {
 public:
  ToolkitServices() = default;
  ToolkitServices(const ToolkitServices&) = delete;
  ToolkitServices& operator=(const ToolkitServices&) = delete;
  virtual ~ToolkitServices() = default;

  // Every control takes what the state says. The engine calls it at the
  // end of each of its events and before it shows a box.
  virtual void display(const MainWindowState& state) = 0;
  // Puts the gradient painter in front of the main window's caption.
  virtual void installCaptionPainter() = 0;
  // A message box with the program's title; the code of the button that
  // closed it goes to MainWindow::onMessageBoxClosed.
  virtual void showMessageBox(std::string_view text, MessageIcon icon, MessageButtons buttons) = 0;
  // Starts or stops a timer; its ticks come back as the engine's events
  // (MainWindow::onTimer), the first one a row's interval after the start.
  // The engine never starts a running timer again (which would put its
  // next tick off).
  virtual void setTimerEnabled(Timer timer, bool enabled) = 0;
  // The box of the summer-time item: the three choices and the zone's name,
  // showing the choice given, and above them the reason when there is one
  // (why the window asks before a report or a chart). The user's choice as
  // the box took it (the name as typed, checked by the engine), or nothing
  // when the box was cancelled, goes to MainWindow::onSummerSwitchBoxClosed.
  virtual void showSummerSwitchBox(const SummerSwitch& shown, std::string_view reason) = 0;
  // The box to choose the GPS source, opened on the current one: the source
  // the user chose as text ("udp:10110"), or nothing when the box was
  // cancelled, goes to MainWindow::onGpsSourceBoxClosed.
  virtual void showGpsSourceBox(const GpsSource& current) = 0;
  // The box of the almanac item, opened on the view given; its Recompute
  // shows what recompute returns, for as long as the box is open, after
  // this call has returned too. Nothing comes back when it closes.
  virtual void showAlmanacBox(const AlmanacBoxView& view, const AlmanacRecompute& recompute) = 0;
  // The place box over the window, modal to it: opens it with the view, or
  // shows the view in the box that is open. Returns at once; the box hands
  // its typing, its choice and its closing to the engine's handlers
  // (onPlaceTyped, onPlaceChosen, onPlaceBoxClosed).
  virtual void showPlaceBox(const PlaceBoxView& view) = 0;
  // Takes the place box off the screen; no closing event follows.
  virtual void closePlaceBox() = 0;
  // Shows the About box, creating it when none is open, and activates it.
  virtual void showAboutBox() = 0;
  // Takes the About box off the screen and discards it.
  virtual void closeAboutBox() = 0;
  // Closes the main window, which runs its closing order.
  virtual void closeMainWindow() = 0;
  // Shows again, in the language the texts now have, every text of the
  // windows that the state does not hold: the titles, the captions, the
  // tooltips, the button and the system menu's items.
  virtual void showTexts() = 0;
};

// How an opening of an address or a file goes.
enum class Opening : std::uint8_t {
  pending,  // the opener runs, within the moment it is given to fail
  opened,   // started, and it did not fail within its moment
  failed    // it could not be started, or it failed at once
};

// A date and a time of day of the computer's clock.
struct LocalClock {
  int year = 2000;
  int month = 1;
  int day = 1;
  int minutes = 0;  // of the day, 0 ... 1439
};

// The system's parts: the running instances, the keyboard layout, the
// user's regional settings, the folders and files, the browser, the end of
// the program.
class SystemServices {
 public:
  SystemServices() = default;
  SystemServices(const SystemServices&) = delete;
  SystemServices& operator=(const SystemServices&) = delete;
  virtual ~SystemServices() = default;

  // True when the same program already runs for this user.
  virtual bool anotherInstanceRunning() = 0;
  // Activates the keyboard layout for the program's thread, where the
  // system has layouts that can be; the result is not needed.
  virtual void activateKeyboardLayout(std::uint32_t layout) = 0;
  // Today's date in the user's short date format.
  virtual std::string todayText() = 0;
  // The time of day in the user's long time format.
  virtual std::string timeOfDayText() = 0;
  // The computer's date and time of day as numbers.
  virtual LocalClock localClock() = 0;
  // The user's decimal separator.
  virtual std::string decimalSeparator() = 0;
  // The folder the year reports go to.
  virtual std::string reportFolder() = 0;
  // The folder of the program's executable.
  virtual std::string programDirectory() = 0;
  // True when the path names a file (not a folder) that exists.
  virtual bool fileExists(std::string_view path) = 0;
  // Starts opening the address in the user's browser, and returns at once:
  // failed when that could not be started; pending while the opener is
  // given a short moment to fail, which openingNow tells the end of.
  virtual Opening openAddress(std::string_view address) = 0;
  // The same for a file, in the system's program for its kind (the year
  // chart's .svg): failed also when the system has none.
  virtual Opening openFile(std::string_view path) = 0;
  // How the opening started last goes now, told at once: pending while its
  // opener runs within its moment; opened once the moment has passed with
  // the opener running on, or it ended well; failed when it ended with a
  // failure.
  virtual Opening openingNow() = 0;
  // Ends the program at once, whatever runs.
  virtual void endProgram() = 0;
};

}  // namespace sunrise
