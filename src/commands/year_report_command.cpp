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
  const std::optional<SummerPlan> summer = prepareYearTable(fields, previous, settings.summer, window, run);
  const PreludeStage stage = run.prelude.stage;
  run.summerText = run.prelude.fields.summerTime;
  if (!run.summerRefusal && (stage == PreludeStage::LeapYear || stage == PreludeStage::Accepted))
    run.statusText = text(Text::reportWait);
  if (!summer) return run;

  const ObserverInput& input = run.prelude.input;
  const std::string separator = reportDecimalSeparator(settings.decimalSeparator);
  if (hooks.accepted) hooks.accepted(run.prelude);
  std::error_code folderError;
  if (!prepareYearFile(settings.folder, reportFileName(input, separator), false, run, folderError)) {
    run.statusText = std::string(text(Text::reportFailedPrefix)) + run.path;
    run.summerText.clear();
    return run;
  }
  // What a chart killed while it wrote left in the folder goes first.
  removeLeftoverCharts(settings.folder);

  // The report's sink: each row into the file as it comes.
  ReportFile file(run.path, hooks.lockWait, hooks.openFile);
  file.writeLines(reportHeader(input, run.prelude.fields, separator, settings.site));
  std::string rowText;
  computeYearTable(
      input, run.summerText, hooks.beforeEachDay,
      [&](const YearRow& row) {
        rowText.clear();
        appendReportRow(rowText, row, run.prelude.fields.latitudeSide, run.prelude.input.southern, separator);
        file.writeText(rowText);
        if (hooks.onRow) hooks.onRow(row);
      },
      *summer);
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
