#include "commands/year_chart_command.h"

#include <filesystem>
#include <vector>

#include "common/utf8_path.h"
#include "report/chart_file.h"

namespace sunrise {

YearChartRun runYearChartCommand(const FieldTexts& fields, const ObserverInput& previous,
                                 const ReportSettings& settings, ResultWindow& window, const LockWaitHook& lockWait,
                                 const YearTableSource& table) {
  YearChartRun run;
  const std::optional<SummerPlan> summer = prepareYearTable(fields, previous, settings.summer, window, run);
  if (!summer) return run;
  const ObserverInput& input = run.prelude.input;
  std::error_code folderError;
  if (!prepareYearFile(settings.folder, yearChartFileName(input, settings.decimalSeparator), true, run, folderError))
    return run;

  // The chart's sink: the rows, drawn once the year is complete.
  std::vector<YearRow> rows;
  std::string summerText = run.prelude.fields.summerTime;
  const auto keep = [&](const YearRow& row) { rows.push_back(row); };
  if (table) {
    table(input, summerText, keep, *summer);
  } else {
    computeYearTable(input, summerText, {}, keep, *summer);
  }
  const std::string svg = yearChartSvg(input, run.prelude.fields, rows, settings.decimalSeparator,
                                       summerSwitchDescription(settings.summer));

  const ChartFileOutcome outcome = writeChartFile(run.path, svg, lockWait);
  run.written = !outcome.error;
  run.waitedForLock = outcome.waited;
  if (!run.written) run.failureReason = writeFailureReason(settings.folder, folderError, run.path, outcome.error);
  return run;
}

}  // namespace sunrise
