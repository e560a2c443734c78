/*
 * Writes the year's report row by row as a small state machine. The constructor runs the checks
 * and tries the file once; opened() writes the header and sets up one of two row sources; each
 * step() then writes one row, and finish() adds the footer and settles the outcome. next_ says
 * which of these comes next and only moves from lock to day to done. runYearReportCommand is the
 * blocking driver, which calls the waiting and daily hooks itself.
 */
#include "commands/year_report_command.h"

#include <chrono>
#include <filesystem>
#include <thread>
#include <system_error>

#include "common/utf8_path.h"
#include "report/chart_file.h"
#include "report/report_file.h"
#include "report/report_folder.h"

namespace sunrise {

YearReportRun runYearReportCommand(const FieldTexts& fields, const ObserverInput& previous,
                                   const ReportSettings& settings, ResultWindow& window,
                                   const YearReportHooks& hooks) {
  YearReportJob job(fields, previous, settings, window, hooks);
  bool waited = false;
  for (;;) {
    // next() is asked before step(), so beforeEachDay runs ahead of the row it belongs to, and
    // once more for each row after it.
    switch (job.next()) {
      case YearReportJob::Next::lock:
        if (hooks.lockWait) hooks.lockWait(waited ? LockWait::GoesOn : LockWait::Begins);
        waited = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        break;
      case YearReportJob::Next::day:
        if (hooks.beforeEachDay) hooks.beforeEachDay();
        break;
      case YearReportJob::Next::done:
        return job.run();
    }
    job.step();
  }
}

YearReportJob::YearReportJob(const FieldTexts& fields, const ObserverInput& previous,
                             const ReportSettings& settings, ResultWindow& window, YearReportHooks hooks)
    : hooks_(std::move(hooks)), folder_(settings.folder), site_(settings.site) {
  summer_ = prepareYearTable(fields, previous, settings.summer, window, run_);
  const PreludeStage stage = run_.prelude.stage;
  run_.summerText = run_.prelude.fields.summerTime;
  if (!run_.summerRefusal && (stage == PreludeStage::LeapYear || stage == PreludeStage::Accepted))
    run_.statusText = text(Text::reportWait);
  if (!summer_) return;

  const ObserverInput& input = run_.prelude.input;
  separator_ = reportDecimalSeparator(settings.decimalSeparator);
  if (hooks_.accepted) hooks_.accepted(run_.prelude);
  // The path keeps the folder as it was given (false), where the chart asks for an absolute one.
  if (!prepareYearFile(folder_, reportFileName(input, separator_), false, run_, folderError_)) {
    run_.statusText = std::string(text(Text::reportFailedPrefix)) + run_.path;
    run_.summerText.clear();
    return;
  }
  // What a chart killed while it wrote left in the folder goes first.
  removeLeftoverCharts(folder_);

  // The report's sink: each row into the file as it comes.
  file_ = std::make_unique<ReportFile>(run_.path, ReportFile::OpenLater{}, hooks_.openFile);
  // Set before the try, because opened() moves next_ on to day or done; set afterwards, it would
  // send the job back to the lock.
  next_ = Next::lock;
  if (file_->tryOpen()) opened();
}

void YearReportJob::opened() {
  file_->writeLines(reportHeader(run_.prelude.input, run_.prelude.fields, separator_, site_));
  if (hooks_.table) {
    // A run of many places: the rows come whole from the table they share.
    std::string summerText = run_.summerText;
    // The whole year is computed within this call, and the later steps only write it. The table
    // gets a copy of the text, so run_.summerText changes row by row in nextRow().
    hooks_.table(run_.prelude.input, summerText, [&](const YearRow& row) { sharedRows_.push_back(row); }, *summer_);
  } else {
    table_.emplace(run_.prelude.input, run_.summerText, *summer_);
  }
  next_ = Next::day;
  // A table without rows goes straight to the footer, since nextRow() must not be called once the
  // rows are complete.
  if (rowsComplete()) finish();
}

// Needs rowsComplete() to be false: neither source is checked here. table_ being set is what tells
// the two sources apart. A reference into sharedRows_ stays valid because that vector no longer
// grows after opened().
const YearRow& YearReportJob::nextRow() {
  if (table_) {
    const YearRow& row = *table_->next();
    run_.summerText = table_->summerText();
    return row;
  }
  const YearRow& row = sharedRows_[nextShared_++];
  run_.summerText = row.summerText;
  return row;
}

bool YearReportJob::rowsComplete() const { return table_ ? table_->complete() : nextShared_ >= sharedRows_.size(); }

void YearReportJob::step() {
  switch (next_) {
    case Next::lock:
      if (file_->tryOpen()) opened();
      return;
    case Next::day: {
      const YearRow& row = nextRow();
      rowText_.clear();
      appendReportRow(rowText_, row, run_.prelude.fields.latitudeSide, run_.prelude.input.southern, separator_);
      file_->writeText(rowText_);
      if (hooks_.onRow) hooks_.onRow(row);
      if (rowsComplete()) finish();
      return;
    }
    case Next::done:
      return;
  }
}

void YearReportJob::finish() {
  next_ = Next::done;
  file_->writeLines(reportFooter());
  // Success is known only from close(), so the error and whether the old file was restored are
  // asked for after it.
  run_.written = file_->close();
  run_.waitedForLock = file_->waited();

  if (run_.written) {
    run_.statusText = text(Text::reportDone);
  } else {
    run_.statusText = std::string(text(Text::reportFailedPrefix)) + run_.path;
    run_.failureReason = writeFailureReason(folder_, folderError_, run_.path, file_->error());
    if (!file_->restored()) run_.failureReason += text(Text::fileNotRestored);
  }
  run_.summerText.clear();
}

// With the working folder /home/u, the path "out/a.txt" is shown as "/home/u/out/a.txt"; when the
// system cannot make it absolute, it is shown as given.
std::string writtenFileStatus(std::string_view done, const std::string& path, const SummerSwitch& summer) {
  while (done.ends_with(' ')) done.remove_suffix(1);
  // A folder given relative to the working folder is named in full; the
  // separators are the system's own ("\\" on Windows).
  std::filesystem::path full = pathFromUtf8(path);
  std::error_code ignored;
  if (const std::filesystem::path absolute = std::filesystem::absolute(full, ignored); !ignored) full = absolute;
  full.make_preferred();
  return fill(Text::writtenWithSummer, {done, summerSwitchDescription(summer), utf8FromPath(full)});
}


}  // namespace sunrise
