#include "commands/year_report_command.h"

#include <filesystem>
#include <system_error>

#include "common/utf8_path.h"
#include "report/chart_file.h"
#include "report/report_file.h"
#include "report/report_folder.h"

namespace sunrise {

YearReportRun runYearReportCommand(const FieldTexts& fields, const ObserverInput& previous,
                                   const ReportSettings& settings, ResultWindow& window,
                                   const YearReportHooks& hooks) {
  YearReportRun run;
  run.prelude = runPrelude(fields, previous);
  run.summerText = run.prelude.fields.summerTime;
  applyPreludeToWindow(Command::YearReport, run.prelude, window);
  const PreludeStage stage = run.prelude.stage;
  if (stage == PreludeStage::LeapYear || stage == PreludeStage::Accepted) run.statusText = text(Text::reportWait);
  if (!run.prelude.accepted()) return run;

  const ObserverInput& input = run.prelude.input;
  const std::string separator = reportDecimalSeparator(settings.decimalSeparator);
  const std::string name = reportFileName(input, separator);
  const SummerPlanOutcome summer = planSummerTime(settings.summer, input);
  if (!summer.plan) {
    run.summerRefusal = summer.refusal;
    window.sunrise = summer.refusal;
    run.statusText.clear();
    return run;
  }
  if (hooks.accepted) hooks.accepted(run.prelude);
  if (settings.folder.empty()) {
    run.path = name;
    run.failureReason = text(Text::noHomeFolder);
    run.statusText = std::string(text(Text::reportFailedPrefix)) + run.path;
    run.summerText.clear();
    return run;
  }
  std::error_code folderError;
  if (!nasDirExists(settings.folder)) std::filesystem::create_directory(pathFromUtf8(settings.folder), folderError);
  run.path = utf8FromPath(pathFromUtf8(settings.folder) / pathFromUtf8(name));
  // What a chart killed while it wrote left in the folder goes first.
  removeLeftoverCharts(settings.folder);

  ReportFile file(run.path, hooks.lockWait, hooks.openFile);
  file.writeLines(reportHeader(input, run.prelude.fields, separator, settings.site));
  computeYearTable(
      input, run.summerText, hooks.beforeEachDay,
      [&](const YearRow& row) {
        file.writeLines(reportRow(row, run.prelude.fields.latitudeSide, run.prelude.input.southern, separator));
        if (hooks.onRow) hooks.onRow(row);
      },
      *summer.plan);
  file.writeLines(reportFooter());
  run.written = file.close();
  run.waitedForLock = file.waited();

  if (run.written) {
    run.statusText = text(Text::reportDone);
  } else {
    run.statusText = std::string(text(Text::reportFailedPrefix)) + run.path;
    run.failureReason = writeFailureReason(settings.folder, folderError, run.path, file.error());
    if (!file.restored()) run.failureReason += text(Text::fileNotRestored);
  }
  run.summerText.clear();
  return run;
}

std::string writeFailureReason(const std::string& folder, std::error_code folderError, const std::string& path,
                               std::error_code fileError) {
  // A folder that could not be made says more than the file missing in
  // it, and names the place on its path that is at fault.
  if (folderError) return fill(Text::folderNotCreated, {folder, folderFaultReason(folder, folderError)});
  return reportFileFaultReason(path, fileError);
}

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

std::string reportFailureWarning(const YearReportRun& run) {
  return fill(Text::failureWarning, {text(Text::reportFailed), run.path, run.failureReason});
}

}  // namespace sunrise
