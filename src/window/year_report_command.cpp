/*
 * Runs the year report from the typed fields to a closed file, and words its failures.
 * runYearReportCommand goes through the prelude, the summer-time plan and the report folder in
 * that order; where one of them stops it, the YearReportRun comes back filled as far as it got.
 * Past them, the header, the rows and the footer go to one ReportFile while the table is computed,
 * and closing it tells the outcome.
 */
#include "window/year_report_command.h"

#include <filesystem>
#include <system_error>

#include "common/utf8_path.h"
#include "report/report_file.h"

namespace sunrise {

YearReportRun runYearReportCommand(const FieldTexts& fields, const ObserverInput& previous,
                                   const ReportSettings& settings, ResultWindow& window,
                                   const YearReportHooks& hooks) {
  YearReportRun run;
  run.prelude = runPrelude(fields, previous);
  run.summerText = run.prelude.fields.summerTime;
  applyPreludeToWindow(Command::YearReport, run.prelude, window);
  const PreludeStage stage = run.prelude.stage;
  if (stage == PreludeStage::LeapYear || stage == PreludeStage::Accepted) run.label38 = kReportWaitText;
  if (!run.prelude.accepted()) return run;

  const ObserverInput& input = run.prelude.input;
  const SummerPlanOutcome summer = planSummerTime(settings.summer, input);
  // Without a plan the refusal takes the place of the sunrise text and the wait text goes, before
  // any folder or file is touched.
  if (!summer.plan) {
    run.summerRefusal = summer.refusal;
    window.sunrise = summer.refusal;
    run.label38.clear();
    return run;
  }
  // Called before the folder is checked, so a run announced as accepted can still fail below.
  if (hooks.accepted) hooks.accepted(run.prelude);
  const std::string name = reportFileName(input, settings.decimalSeparator);
  if (settings.folder.empty()) {
    run.path = name;
    run.failureReason = "не задана домашняя папка (переменная HOME)";
    run.label38 = std::string(kReportFailedPrefix) + run.path;
    run.summerText.clear();
    return run;
  }
  std::error_code folderError;
  // Makes the last folder of the path alone, not its parents. An error is kept rather than ending
  // the run: the file is still tried, and writeFailureReason uses the error if that fails.
  if (!nasDirExists(settings.folder)) std::filesystem::create_directory(pathFromUtf8(settings.folder), folderError);
  run.path = utf8FromPath(pathFromUtf8(settings.folder) / pathFromUtf8(name));

  ReportFile file(run.path, hooks.lockWait);
  file.writeLines(reportHeader(input, run.prelude.fields, settings.decimalSeparator, settings.site));
  computeYearTable(
      input, run.summerText, hooks.beforeEachDay,
      [&](const YearRow& row) {
        // The row goes to the file before the hook hears of it.
        file.writeLines(reportRow(row, run.prelude.fields.latitudeSide, settings.decimalSeparator));
        if (hooks.onRow) hooks.onRow(row);
      },
      *summer.plan);
  file.writeLines(reportFooter());
  // The result of close decides whether the report counts as written; the error and the restoring
  // are asked for after it.
  run.written = file.close();
  run.waitedForLock = file.waited();

  if (run.written) {
    run.label38 = kReportDoneText;
  } else {
    run.label38 = std::string(kReportFailedPrefix) + run.path;
    run.failureReason = writeFailureReason(settings.folder, folderError, file.error());
    if (!file.restored()) run.failureReason += "; файл не удалось вернуть в прежний вид";
  }
  run.summerText.clear();
  return run;
}

std::string writeFailureReason(const std::string& folder, std::error_code folderError, std::error_code fileError) {
  // A folder that could not be made says more than the file missing in
  // it; when its own parent is missing, that is named.
  if (!folderError) return fileErrorReason(fileError);
  if (folderError == std::errc::no_such_file_or_directory) {
    std::filesystem::path path = pathFromUtf8(folder);
    // After a closing slash the last part is empty, and the parent of /home/a/Sunrise/ would be
    // /home/a/Sunrise itself. Dropping the empty part first makes the parent /home/a.
    if (!path.has_filename()) path = path.parent_path();  // "…/Sunrise/"
    const std::filesystem::path parent = path.parent_path();
    // Windows says the same of a parent that is a plain file.
    std::error_code ignored;
    return "не удалось создать папку " + folder + ": " +
           (std::filesystem::exists(parent, ignored) ? fileErrorReason(std::make_error_code(std::errc::not_a_directory))
                                                     : "нет папки " + utf8FromPath(parent));
  }
  return "не удалось создать папку " + folder + ": " + fileErrorReason(folderError);
}

std::string reportFailureWarning(const YearReportRun& run) {
  return std::string(kReportFailedText) + "\n" + run.path + "\nПричина: " + run.failureReason + ".";
}

}  // namespace sunrise
