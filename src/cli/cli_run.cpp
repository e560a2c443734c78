#include "cli/cli_run.h"

#include <functional>

#include <ostream>

#include "cli/json_output.h"
#include "common/default_folder.h"
#include "input/fields.h"
#include "common/settings.h"
#include "report/report_csv.h"
#include "report/report_file.h"
#include "window/controls.h"
#include "window/year_chart_command.h"
#include "window/year_report_command.h"
#include "window/compute_command.h"

namespace sunrise {

nlohmann::ordered_json computeJson(const ComputeRun& run, const ResultWindow& window) {
  nlohmann::ordered_json j;
  j["input"] = toJson(run.prelude.input);
  j["result"] = toJson(run.result);
  j["message"] = run.prelude.message ? nlohmann::ordered_json(*run.prelude.message) : nlohmann::ordered_json();

  nlohmann::ordered_json labels = nlohmann::ordered_json::object();
  for (const ResultLabelRow& label : kResultLabels) labels[std::string(label.control)] = window.*label.text;
  j["labels"] = labels;
  j["tooltips"] = {{std::string(resultLabelRow(ResultLabel::durations).control), window.durationsTooltip}};

  nlohmann::ordered_json images = nlohmann::ordered_json::object();
  for (const ResultPictureRow& row : kResultPictures)
    images[std::string(pictureRow(row.picture).control)] = window.*row.visible;
  j["images"] = images;

  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  for (const FieldRow& field : kFields) fields[std::string(field.control)] = run.prelude.fields[field.field];
  j["fields"] = fields;
  return j;
}

int runCli(const CliRequest& request, std::ostream& out, std::ostream& err) {
  ResultWindow window;
  const ComputeRun run = runComputeCommand(request.fields, ObserverInput{}, request.decimalSeparator, window);
  const int status = run.prelude.accepted() ? 0 : 1;

  if (request.json) {
    // Texts come from the user's fields and may hold bytes that are not
    // UTF-8; those are replaced rather than refused.
    out << computeJson(run, window).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    return status;
  }
  if (run.prelude.message) {
    err << *run.prelude.message << '\n';
    return status;
  }
  for (const ResultLabelRow& label : kResultLabels)
    if (!(window.*label.text).empty()) out << window.*label.text << '\n';
  return status;
}

namespace {

// The settings of a year report or chart into folder, or the report
// folder when none is given.
ReportSettings reportSettings(const CliRequest& request, const std::string& folder) {
  ReportSettings settings;
  settings.folder = folder.empty() ? defaultReportFolder() : folder;
  settings.decimalSeparator = request.decimalSeparator;
  settings.site = settings::kSiteAddress;
  settings.summer = request.summerSwitch;
  return settings;
}

// A wait for the file is said once, so that a run that seems to hang
// explains itself; the report then goes on.
std::function<void(LockWait)> lockWaitTeller(std::ostream& err) {
  return [&err](LockWait wait) {
    if (wait == LockWait::Begins) err << kReportLockWaitText << std::endl;
  };
}

}  // namespace

int runYearReportCli(const CliRequest& request, std::ostream& out, std::ostream& err) {
  if (request.csv) {
    const PreludeOutcome prelude = runPrelude(request.fields);
    if (prelude.message) {
      err << *prelude.message << '\n';
      return 1;
    }
    const SummerPlanOutcome summer = planSummerTime(request.summerSwitch, prelude.input);
    if (!summer.plan) {
      err << summer.refusal << '\n';
      return 1;
    }
    std::string summerText = prelude.fields.summerTime;
    out << csvHeader() << '\n';
    computeYearTable(
        prelude.input, summerText, {},
        [&](const YearRow& row) { out << csvRow(row, prelude.fields.latitudeSide) << '\n'; }, *summer.plan);
    return 0;
  }

  const ReportSettings settings = reportSettings(request, request.reportFolder);
  ResultWindow window;
  YearReportHooks hooks;
  hooks.lockWait = lockWaitTeller(err);
  const YearReportRun run = runYearReportCommand(request.fields, ObserverInput{}, settings, window, hooks);
  if (run.prelude.message) {
    err << *run.prelude.message << '\n';
    return 1;
  }
  if (run.summerRefusal) {
    err << *run.summerRefusal << '\n';
    return 1;
  }
  if (!run.written) {
    err << run.statusText << '\n' << "Причина: " << run.failureReason << ".\n";
    return 1;
  }
  out << run.path << '\n';
  return 0;
}

int runYearChartCli(const CliRequest& request, std::ostream& out, std::ostream& err) {
  const ReportSettings settings = reportSettings(request, request.chartFolder);
  ResultWindow window;
  const YearChartRun run = runYearChartCommand(request.fields, ObserverInput{}, settings, window, lockWaitTeller(err));
  if (run.prelude.message) {
    err << *run.prelude.message << '\n';
    return 1;
  }
  if (run.summerRefusal) {
    err << *run.summerRefusal << '\n';
    return 1;
  }
  if (!run.written) {
    err << kReportFailedPrefix << run.path << '\n' << "Причина: " << run.failureReason << ".\n";
    return 1;
  }
  out << run.path << '\n';
  return 0;
}

}  // namespace sunrise
