#include "commands/year_flow.h"

#include <filesystem>

#include "common/default_folder.h"
#include "common/utf8_path.h"
#include "report/report_file.h"
#include "report/report_folder.h"
#include "texts/texts.h"

namespace sunrise {

std::optional<SummerPlan> prepareYearTable(const FieldTexts& fields, const ObserverInput& previous,
                                           const SummerSwitch& summer, ResultWindow& window, YearFileRun& run) {
  run.prelude = runPrelude(fields, previous);
  applyPreludeToWindow(Command::YearReport, run.prelude, window);
  if (!run.prelude.accepted()) return std::nullopt;
  SummerPlanOutcome plan = planSummerTime(summer, run.prelude.input);
  if (!plan.plan) {
    run.summerRefusal = plan.refusal;
    window.sunrise = plan.refusal;
    return std::nullopt;
  }
  return std::move(*plan.plan);
}

bool prepareYearFile(const std::string& folder, const std::string& name, bool absolute, YearFileRun& run,
                     std::error_code& folderError) {
  if (folder.empty()) {
    run.path = name;
    run.failureReason = text(noReportFolderText());
    return false;
  }
  if (!nasDirExists(folder)) std::filesystem::create_directory(pathFromUtf8(folder), folderError);
  std::filesystem::path path = pathFromUtf8(folder) / pathFromUtf8(name);
  // A folder given relative to the working folder is named in full.
  std::error_code ignored;
  if (absolute)
    if (const std::filesystem::path full = std::filesystem::absolute(path, ignored); !ignored) path = full;
  run.path = utf8FromPath(path);
  return true;
}

std::string writeFailureReason(const std::string& folder, std::error_code folderError, const std::string& path,
                               std::error_code fileError) {
  // A folder that could not be made says more than the file missing in
  // it, and names the place on its path that is at fault.
  if (folderError) return fill(Text::folderNotCreated, {folder, folderFaultReason(folder, folderError)});
  return reportFileFaultReason(path, fileError);
}

std::string fileFailureWarning(const YearFileRun& run) {
  return fill(Text::failureWarning, {text(Text::reportFailed), run.path, run.failureReason});
}

}  // namespace sunrise
