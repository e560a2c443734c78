#include "window/year_report_command.h"

#include <filesystem>
#include <system_error>

#include "common/utf8_path.h"
#include "report/report_file.h"

namespace sunrise {

YearReportRun runYearReportCommand(const FieldTexts& fields, const ObserverInput& previous,
                                   const ReportSettings& settings, ResultWindow& window,
                                   const std::function<void()>& beforeEachDay,
                                   const std::function<void(const YearRow&)>& onRow) {
  YearReportRun run;
  run.prelude = runPrelude(fields, previous);
  run.summerText = run.prelude.fields.summerTime;
  applyPreludeToWindow(Command::YearReport, run.prelude, window);
  const PreludeStage stage = run.prelude.stage;
  if (stage == PreludeStage::LeapYear || stage == PreludeStage::Accepted) run.label38 = kReportWaitText;
  if (!run.prelude.accepted()) return run;

  const ObserverInput& input = run.prelude.input;
  if (!nasDirExists(settings.folder)) {
    std::error_code ignored;
    std::filesystem::create_directory(pathFromUtf8(settings.folder), ignored);
  }
  run.path =
      utf8FromPath(pathFromUtf8(settings.folder) / pathFromUtf8(reportFileName(input, settings.decimalSeparator)));

  ReportFile file(run.path);
  file.writeLines(reportHeader(input, run.prelude.fields, settings.decimalSeparator, settings.site));
  computeYearTable(input, run.summerText, beforeEachDay, [&](const YearRow& row) {
    file.writeLines(reportRow(row, run.prelude.fields.latitudeSide, settings.decimalSeparator));
    if (onRow) onRow(row);
  });
  file.writeLines(reportFooter());
  run.written = file.close();

  run.label38 = run.written ? std::string(kReportDoneText) : std::string(kReportFailedPrefix) + run.path;
  run.summerText.clear();
  return run;
}

}  // namespace sunrise
