#include "commands/year_chart_command.h"

#include <filesystem>
#include <vector>

#include "common/utf8_path.h"
#include "report/chart_file.h"

namespace sunrise {

YearChartRun runYearChartCommand(const FieldTexts& fields, const ObserverInput& previous,
                                 const ReportSettings& settings, ResultWindow& window, const LockWaitHook& lockWait) {
  YearChartRun run;
  run.prelude = runPrelude(fields, previous);
  applyPreludeToWindow(Command::YearReport, run.prelude, window);
  if (!run.prelude.accepted()) return run;

  const ObserverInput& input = run.prelude.input;
  const SummerPlanOutcome summer = planSummerTime(settings.summer, input);
  if (!summer.plan) {
    run.summerRefusal = summer.refusal;
    window.sunrise = summer.refusal;
    return run;
  }
  const std::string name = yearChartFileName(input, settings.decimalSeparator);
  if (settings.folder.empty()) {
    run.path = name;
    run.failureReason = text(Text::noHomeFolder);
    return run;
  }
  std::error_code folderError;
  if (!nasDirExists(settings.folder)) std::filesystem::create_directory(pathFromUtf8(settings.folder), folderError);
  std::error_code ignored;
  std::filesystem::path path = pathFromUtf8(settings.folder) / pathFromUtf8(name);
  if (const std::filesystem::path absolute = std::filesystem::absolute(path, ignored); !ignored) path = absolute;
  run.path = utf8FromPath(path);

  std::vector<YearRow> rows;
  std::string summerText = run.prelude.fields.summerTime;
  computeYearTable(
      input, summerText, {}, [&](const YearRow& row) { rows.push_back(row); }, *summer.plan);
  const std::string svg = yearChartSvg(input, run.prelude.fields, rows, settings.decimalSeparator,
                                       summerSwitchDescription(settings.summer));

  const ChartFileOutcome outcome = writeChartFile(run.path, svg, lockWait);
  run.written = !outcome.error;
  run.waitedForLock = outcome.waited;
  if (!run.written) run.failureReason = writeFailureReason(settings.folder, folderError, run.path, outcome.error);
  return run;
}

std::string chartFailureWarning(const YearChartRun& run) {
  return fill(Text::failureWarning, {text(Text::reportFailed), run.path, run.failureReason});
}

}  // namespace sunrise
