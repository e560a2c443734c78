/*
 * Draws the chart of a year and writes it to a file, trying again while the file is held. The
 * job's constructor does everything up to a first try at the file: the checks, the rows, the
 * drawing. After that step() repeats only the write, and runYearChartCommand drives it, sleeping
 * between the tries.
 */
#include "commands/year_chart_command.h"

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "common/utf8_path.h"
#include "report/chart_file.h"

namespace sunrise {

YearChartRun runYearChartCommand(const FieldTexts& fields, const ObserverInput& previous,
                                 const ReportSettings& settings, ResultWindow& window, const LockWaitHook& lockWait,
                                 const YearTableSource& table) {
  YearChartJob job(fields, previous, settings, window, table);
  // A first try that settles the file skips the loop, so the hook is not called; otherwise it
  // hears Begins once, then GoesOn.
  for (bool waited = false; job.waitsForLock(); waited = true) {
    if (lockWait) lockWait(waited ? LockWait::GoesOn : LockWait::Begins);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    job.step();
  }
  return job.run();
}

YearChartJob::YearChartJob(const FieldTexts& fields, const ObserverInput& previous, const ReportSettings& settings,
                           ResultWindow& window, const YearTableSource& table)
    : folder_(settings.folder) {
  const std::optional<SummerPlan> summer = prepareYearTable(fields, previous, settings.summer, window, run_);
  // Without write_, waitsForLock() is false at once, so a refused run counts as complete with
  // written still false.
  if (!summer) return;
  const ObserverInput& input = run_.prelude.input;
  if (!prepareYearFile(folder_, yearChartFileName(input, settings.decimalSeparator), true, run_, folderError_))
    return;

  // The chart's sink: the rows, drawn once the year is complete.
  std::vector<YearRow> rows;
  std::string summerText = run_.prelude.fields.summerTime;
  const auto keep = [&](const YearRow& row) { rows.push_back(row); };
  if (table) {
    table(input, summerText, keep, *summer);
  } else {
    computeYearTable(input, summerText, {}, keep, *summer);
  }
  std::string svg = yearChartSvg(input, run_.prelude.fields, rows, settings.decimalSeparator,
                                 summerSwitchDescription(settings.summer));

  write_ = std::make_unique<ChartFileWrite>(run_.path, std::move(svg));
  step();
}

void YearChartJob::step() {
  if (!write_ || done_ || !write_->tryWrite()) return;
  done_ = true;
  const ChartFileOutcome& outcome = write_->outcome();
  run_.written = !outcome.error;
  run_.waitedForLock = outcome.waited;
  // The folder's error, kept since the constructor, matters only now: the write may have succeeded
  // in spite of it.
  if (!run_.written) run_.failureReason = writeFailureReason(folder_, folderError_, run_.path, outcome.error);
}

}  // namespace sunrise
