#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "report/summer_switch.h"

// What the windows ask of the toolkit and the system. Each face implements
// it (the Qt window, the Win32 window); the engine's tests pass a double
// that never blocks.
namespace sunrise {

enum class MessageIcon { exclamation, question };
enum class MessageButtons { ok, yesNo };

// Codes of the buttons that close a message box.
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

// The title of every message box of the program.
inline constexpr std::string_view kMessageTitle = "МТ \"Фальмар-2008\"";

enum class Timer { clock, farewell };  // Timer1, Timer2: both tick every 1000 ms

// English (United States): the hemisphere fields take Latin letters.
inline constexpr std::uint32_t kUsEnglishLayout = 0x04090409;

class WindowServices {
 public:
  WindowServices() = default;
  WindowServices(const WindowServices&) = delete;
  WindowServices& operator=(const WindowServices&) = delete;
  virtual ~WindowServices() = default;

  // Puts the gradient painter in front of the main window's caption.
  virtual void installCaptionPainter() = 0;
  // True when the same program already runs for this user.
  virtual bool anotherInstanceRunning() = 0;
  // Activates the keyboard layout for the program's thread, where the
  // system has layouts that can be; the result is not needed.
  virtual void activateKeyboardLayout(std::uint32_t layout) = 0;

  // A modal box with the program's title; blocks until it is closed and
  // returns the code of the button that closed it. The face shows the
  // windows' state first.
  virtual int messageBox(std::string_view text, MessageIcon icon, MessageButtons buttons) = 0;
  // Starts or stops a timer; its ticks come back as the engine's events.
  virtual void setTimerEnabled(Timer timer, bool enabled) = 0;
  // Shows the windows' state, then lets repaints, timer ticks and input
  // handlers run before it returns.
  virtual void processPendingEvents() = 0;

  // Today's date in the user's short date format.
  virtual std::string todayText() = 0;
  // The time of day in the user's long time format.
  virtual std::string timeOfDayText() = 0;
  // The user's decimal separator.
  virtual std::string decimalSeparator() = 0;
  // The folder the year reports go to.
  virtual std::string reportFolder() = 0;
  // The folder of the program's executable.
  virtual std::string programDirectory() = 0;
  // True when the path names a file (not a folder) that exists.
  virtual bool fileExists(std::string_view path) = 0;
  // Opens the address in the user's browser without waiting for it; false
  // when that could not be started.
  virtual bool openAddress(std::string_view address) = 0;

  // The modal box of "Летнее время в отчете…": the three choices and the
  // zone's name, showing the choice given; returns the user's choice as
  // the box took it (the name as typed, checked by the caller), nothing
  // when the box was cancelled. The face shows the windows' state first.
  virtual std::optional<SummerSwitch> askSummerSwitch(const SummerSwitch& shown) = 0;

  // Shows the About box, creating it when none is open, and activates it.
  virtual void showAboutBox() = 0;
  // Takes the About box off the screen and discards it.
  virtual void closeAboutBox() = 0;
  // Closes the main window, which runs its closing order.
  virtual void closeMainWindow() = 0;
  // Ends the program at once, whatever runs.
  virtual void endProgram() = 0;
};

}  // namespace sunrise
