#pragma once

#include <QString>

#include <string>

namespace sunrise::shell {

// What the windows ask of the system: message boxes, the date and time
// texts, the browser, the running instances, the report folder and the end
// of the program. The program passes SystemServices; the window tests pass a
// double that never blocks.
enum class MessageIcon { Exclamation, Question };
enum class MessageButtons { Ok, YesNo };

// Codes of the buttons that close a message box.
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

// The title of every message box of the program.
inline constexpr const char* kMessageTitle = "МТ \"Фальмар-2008\"";

// The box that refuses a second start of the program.
inline constexpr const char* kAlreadyRunningText = "Гром и молния!\nПрограмма уже на борту!";

class Services {
 public:
  Services() = default;
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;
  virtual ~Services() = default;

  // A modal box with the program's title; returns the code of the button
  // that closed it.
  virtual int messageBox(const QString& text, MessageIcon icon, MessageButtons buttons) = 0;
  // Today's date in the user's short date format.
  virtual QString todayText() = 0;
  // The time of day in the user's long time format, without a time-zone name.
  virtual QString timeOfDayText() = 0;
  // Opens the address in the user's browser; false when that failed.
  virtual bool openAddress(const QString& address) = 0;
  // True when the same program already runs for this user.
  virtual bool anotherInstanceRunning() = 0;
  // The folder the year reports go to.
  virtual std::string reportFolder() = 0;
  // Ends the program at once, whatever runs.
  virtual void endProgram() = 0;
};

// Start-up's instance test: when another instance runs, shows the refusal
// box and returns true (the program then ends without its window).
bool refuseSecondInstance(Services& services);

}  // namespace sunrise::shell
