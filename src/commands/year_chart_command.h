#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "input/field_texts.h"
#include "report/chart_file.h"
#include "report/report_file.h"
#include "report/year_chart.h"
#include "solar/observer_input.h"
#include "commands/prelude.h"
#include "commands/result_window.h"
#include "commands/year_report_command.h"

namespace sunrise {

// The year flow's run: the path the chart's, written when the whole chart
// is at its name.
struct YearChartRun : YearFileRun {};

// The chart of the year without its window: the Year report's checks (with
// their effects on window) and its summer-time choice (settings.summer,
// refused as the report refuses it, in Label1), the year table's rows with
// the summer-time field's text, and the chart, which names the choice, in
// place of the file of its name in the report folder (only the folder's
// last level is made when missing). A failure leaves the file that was
// there before. The rows come from table when one is given (a run of many
// places shares their parts), else from computeYearTable.
YearChartRun runYearChartCommand(const FieldTexts& fields, const ObserverInput& previous,
                                 const ReportSettings& settings, ResultWindow& window,
                                 const LockWaitHook& lockWait = {}, const YearTableSource& table = {});

// The chart of the year for a window that never waits: the constructor
// runs the checks, draws the chart and makes the first try at its file;
// while another program holds the file, each step() tries again (about
// 50 ms after the last try), until the run is complete.
class YearChartJob {
 public:
  YearChartJob(const FieldTexts& fields, const ObserverInput& previous, const ReportSettings& settings,
               ResultWindow& window, const YearTableSource& table = {});
  YearChartJob(const YearChartJob&) = delete;
  YearChartJob& operator=(const YearChartJob&) = delete;

  // False once the run is complete; true while the lock is waited for.
  bool waitsForLock() const { return write_ && !done_; }
  void step();
  const YearChartRun& run() const { return run_; }

 private:
  YearChartRun run_;
  std::string folder_;
  std::error_code folderError_;
  std::unique_ptr<ChartFileWrite> write_;
  bool done_ = false;
};

}  // namespace sunrise
