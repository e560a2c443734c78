#pragma once

#include <QString>

#include <optional>
#include <string>

#include "report/summer_switch.h"
#include "window/window_services.h"

class QWidget;

namespace sunrise::shell {

// What the Qt windows ask of the desktop session: message boxes, the date
// and time texts, the browser, the running instances, the report folder,
// the decimal separator and the end of the program. The program passes
// SystemServices; the window tests pass a double that never blocks.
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
  // True when the path names a file (not a folder) that exists.
  virtual bool fileExists(const QString& path) = 0;
  // Opens the address in the user's browser; false when that failed.
  virtual bool openAddress(const QString& address) = 0;
  // True when the same program already runs for this user.
  virtual bool anotherInstanceRunning() = 0;
  // The folder the year reports go to.
  virtual std::string reportFolder() = 0;
  // The user's decimal separator.
  virtual std::string decimalSeparator() = 0;
  // Ends the program at once, whatever runs.
  virtual void endProgram() = 0;
  // The modal box of the year report's summer-time choice over the window;
  // the choice taken, nothing when cancelled.
  virtual std::optional<SummerSwitch> askSummerSwitch(QWidget* parent, const SummerSwitch& shown) = 0;
};

}  // namespace sunrise::shell
