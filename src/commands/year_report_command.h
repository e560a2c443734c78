#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "commands/prelude.h"
#include "report/report_file.h"
#include "report/report_folder.h"
#include "report/report_text.h"
#include "report/summer_switch.h"
#include "report/year_table.h"
#include "report/year_tables.h"
#include "commands/result_window.h"
#include "commands/year_flow.h"
#include "texts/texts.h"

namespace sunrise {

// The year flow's run (the path the report file's, once the checks passed;
// written when the folder, the file and every line are in place), with
// what the window shows of it.
struct YearReportRun : YearFileRun {
  std::string statusText;  // the status text the window shows (Label38)
  std::string summerText;  // the summer-time field after the run (emptied at the end)
};

// Where and how the report is written.
struct ReportSettings {
  std::string folder;                  // only its last level is created when missing
  std::string decimalSeparator = ",";  // the user's
  std::string site;                    // address in front of "/favicon.ico"
  SummerSwitch summer;                 // how the rows keep summer time
};

// What the window does while a report runs.
struct YearReportHooks {
  // Each hook alone, the others left out.
  static YearReportHooks waitingWith(LockWaitHook wait) {
    YearReportHooks hooks;
    hooks.lockWait = std::move(wait);
    return hooks;
  }

  // The checks have passed: the fields after their "00" fillings, before
  // the wait text is shown and the first day is computed.
  std::function<void(const PreludeOutcome&)> accepted;
  // Once a day, before the day is computed (the window lets its events run).
  std::function<void()> beforeEachDay;
  // Every row, once written.
  std::function<void(const YearRow&)> onRow;
  // A wait for the report file, which another report is writing.
  LockWaitHook lockWait;
  // Opens the report file; the system's own (openAppendFile) when left out.
  AppendFileOpener openFile;
  // Computes the rows; computeYearTable when left out (beforeEachDay then
  // runs before each row is written). A run of many places passes one
  // whose parts they share (report/year_tables.h).
  YearTableSource table;
};

// The Year report command without its window: the checks (with their
// effects on window), the summer-time choice made ready (its refusal shown
// as the checks' are, before any file is touched), the wait text, the
// report file opened for appending,
// one row a day to the end of the year, the footer, then the completion
// text, or the failure text with the file's path when the folder or the
// file could not be made or written; a failed report leaves the file as it
// was. An empty folder (no home folder known) fails with its reason.
YearReportRun runYearReportCommand(const FieldTexts& fields, const ObserverInput& previous,
                                   const ReportSettings& settings, ResultWindow& window,
                                   const YearReportHooks& hooks = {});

// The Year report command a step at a time, for a window that never
// waits: the same checks, file and rows as runYearReportCommand, whose
// beforeEachDay and lockWait hooks are left to the caller. The constructor
// runs the checks and makes the first try at the file; then each step()
// is one event of the caller's: another try at the lock, or the next day's
// row (the last one writes the footer and closes the file).
class YearReportJob {
 public:
  YearReportJob(const FieldTexts& fields, const ObserverInput& previous, const ReportSettings& settings,
                ResultWindow& window, YearReportHooks hooks = {});
  YearReportJob(const YearReportJob&) = delete;
  YearReportJob& operator=(const YearReportJob&) = delete;

  // What the next step does.
  enum class Next {
    lock,  // tries the lock again, which another report holds: about 50 ms after the last try
    day,   // computes and writes the next day
    done   // nothing: the run is complete
  };
  Next next() const { return next_; }
  void step();
  // Whole once next() is done.
  const YearReportRun& run() const { return run_; }

 private:
  void opened();
  void finish();
  // The next row, from the table or from the rows a shared table gave.
  const YearRow& nextRow();
  bool rowsComplete() const;

  YearReportRun run_;
  YearReportHooks hooks_;
  std::string folder_;
  std::string separator_;
  std::string site_;
  std::optional<SummerPlan> summer_;
  std::error_code folderError_;
  std::unique_ptr<ReportFile> file_;
  std::optional<YearTable> table_;
  std::vector<YearRow> sharedRows_;  // hooks.table's rows, computed whole
  std::size_t nextShared_ = 0;
  std::string rowText_;  // the row's text, built into the same buffer each day
  Next next_ = Next::done;
};

// The status line after a file was written: the command's text (its
// trailing blank dropped) with the summer-time choice its rows kept, "(summer
// time: by the rule)", then on a line of its own the file's full path as the
// system writes paths. Two lines fit above the banner below the label.
std::string writtenFileStatus(std::string_view done, const std::string& path, const SummerSwitch& summer);

}  // namespace sunrise
