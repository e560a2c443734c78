#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/html_text.h"
#include "common/windows1251.h"
#include "input/field_texts.h"
#include "solar/observer_input.h"
#include "report/append_file.h"
#include "report/year_table.h"

// The year report file: an HTML table in Windows-1251 with CR LF line ends,
// appended to the file named after the start date and the latitude.
namespace sunrise {

// True when the folder exists and can be listed.
bool nasDirExists(const std::string& strPathName);

// The folder the report goes to: C:\Sunrise\ on Windows, the folder
// Sunrise in the user's home folder elsewhere; empty when the home folder
// is not known (HOME unset or empty).
std::string defaultReportFolder();

// "Восход и заход Солнца с 5.3.2016 на широте 59,93.html": the entered date
// and the latitude rounded to two decimals, with the user's separator.
std::string reportFileName(const ObserverInput& input, std::string_view decimalSeparator);

// The lines of the report, in UTF-8 and without line ends (a line that
// carries an extra empty line holds its CR LF). site is the address in
// front of "/favicon.ico"; when it is empty the header links no icon.
std::vector<std::string> reportHeader(const ObserverInput& input, const FieldTexts& fields,
                                      std::string_view decimalSeparator, std::string_view site);
std::vector<std::string> reportRow(const YearRow& row, std::string_view latitudeSide,
                                   std::string_view decimalSeparator);
std::vector<std::string> reportFooter();

// A day or month of a row's date with two digits ("05", "15").
std::string twoDigitText(double value, std::string_view decimalSeparator);


// The system's reason for a failed file operation, as the user reads it:
// "нет места на диске", "нет доступа", "часть пути не является папкой" and
// so on, with the error's number for those the program has no words for.
std::string fileErrorReason(std::error_code error);

// How a wait for a report file held by another report goes on: Begins once,
// right before the wait, then GoesOn about every twentieth of a second
// until the file is free (the window lets its events run there).
enum class LockWait { Begins, GoesOn };
using LockWaitHook = std::function<void(LockWait)>;

// The report file, opened for appending and held under an exclusive lock
// from opening to closing, so that reports written at the same time by any
// number of programs come out one after another, each whole. Each line is
// ended with CR LF and the text converted to Windows-1251; lines are
// gathered and written in large pieces. The first failure (opening,
// locking, writing, bringing to the device) is remembered and the rest of
// the report is not written; closing then puts the file back as it was
// when the lock was taken: cut back to that length, or removed when this
// report made it. Earlier reports in the file are never touched.
class ReportFile {
 public:
  // onWait hears of a wait for the lock; without it the file is waited for
  // all the same.
  explicit ReportFile(const std::string& path, const LockWaitHook& onWait = {});
  // Closes the file; a report not finished with close() is taken back out.
  ~ReportFile();
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;

  void writeLine(std::string_view utf8);
  void writeLines(const std::vector<std::string>& lines);
  // Writes what is gathered, brings it to the device and closes the file;
  // true when the whole report is in the file. On false the file is as it
  // was before (when restored()).
  bool close();

  // The first failure; empty when there was none.
  std::error_code error() const { return error_; }
  // After a failure: false when the file could not be put back (the
  // device gone, say).
  bool restored() const { return restored_; }
  // Whether the report had to wait for another to finish with the file.
  bool waited() const { return waited_; }

 private:
  void open(const std::string& path, const LockWaitHook& onWait);
  bool takeLock(const LockWaitHook& onWait);
  void flush();
  void fail(std::error_code error);
  void putBack();

  std::unique_ptr<AppendFile> file_;
  std::uint64_t lengthBefore_ = 0;  // the file's length when the lock was taken
  std::error_code error_;
  bool restored_ = true;
  bool waited_ = false;
  Windows1251 codePage_;
  std::string pending_;  // UTF-8 lines not yet written
};

}  // namespace sunrise
