/*
 * Runs the commands for a request and turns their outcomes into output and an exit status. Each
 * function hands the request's fields to a command and then looks at the outcome in a fixed order:
 * for the year commands first the message about the fields, then the refusal of the summer-time
 * choice, then whether the file was written. Results go to out, and refusals and failures go to
 * err with status 1, except that runCli with JSON puts the refusal into its object.
 */
#include "cli/cli_run.h"
#include "texts/texts.h"

#include <functional>

#include <ostream>

#include "cli/json_output.h"
#include "common/visible_text.h"
#include "common/default_folder.h"
#include "input/fields.h"
#include "common/settings.h"
#include "report/report_csv.h"
#include "report/report_file.h"
#include "commands/result_window.h"
#include "commands/year_chart_command.h"
#include "commands/year_flow.h"
#include "commands/year_report_command.h"
#include "commands/compute_command.h"

namespace sunrise {

int runCli(const CliRequest& request, std::ostream& out, std::ostream& err) {
  ResultWindow window;
  const ComputeRun run = runComputeCommand(request.fields, ObserverInput{}, request.decimalSeparator, window);
  const int status = run.prelude.accepted() ? 0 : 1;

  // This comes before the message is looked at, so a refused request prints its object on out and
  // nothing on err; the status is still 1.
  if (request.json) {
    // Texts come from the user's fields and may hold bytes that are not
    // UTF-8; those are replaced rather than refused.
    std::string text;
    // The indent of 2 is for this command; runFollowCli leaves the argument out, since it needs
    // the object on one line.
    appendWindowJson(text, run, window, 2);
    out << text << '\n';
    return status;
  }
  if (run.prelude.message) {
    err << visibleLines(*run.prelude.message) << '\n';
    return status;
  }
  // label.text is a pointer to a member of the window, so the table alone settles which labels are
  // printed and in what order.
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
  // The function holds err by reference and must not be called once the stream is gone. std::endl
  // flushes, so the notice is seen while the wait still lasts.
  return [&err](LockWait wait) {
    if (wait == LockWait::Begins) err << text(Text::reportLockWait) << std::endl;
  };
}

}  // namespace

int runYearReportCli(const CliRequest& request, std::ostream& out, std::ostream& err) {
  if (request.csv) {
    // The year flow without a file; the CSV lines are its sink.
    ResultWindow window;
    YearFileRun run;
    const std::optional<SummerPlan> summer =
        prepareYearTable(request.fields, ObserverInput{}, request.summerSwitch, window, run);
    if (run.prelude.message) {
      err << visibleLines(*run.prelude.message) << '\n';
      return 1;
    }
    // A missing plan without a message means that the summer-time choice was refused, which is why
    // the message is looked at first.
    if (!summer) {
      err << visibleLines(run.summerRefusal.value_or("")) << '\n';
      return 1;
    }
    const PreludeOutcome& prelude = run.prelude;
    std::string summerText = prelude.fields.summerTime;
    // The header waits until both refusals are ruled out, so a refused run writes nothing to out.
    out << csvHeader() << '\n';
    computeYearTable(
        prelude.input, summerText, {},
        [&](const YearRow& row) { out << csvRow(row, prelude.input.southern) << '\n'; }, *summer);
    return 0;
  }

  const ReportSettings settings = reportSettings(request, request.reportFolder);
  ResultWindow window;
  YearReportHooks hooks;
  hooks.lockWait = lockWaitTeller(err);
  hooks.table = request.yearTable;
  const YearReportRun run = runYearReportCommand(request.fields, ObserverInput{}, settings, window, hooks);
  if (run.prelude.message) {
    err << visibleLines(*run.prelude.message) << '\n';
    return 1;
  }
  if (run.summerRefusal) {
    err << visibleLines(*run.summerRefusal) << '\n';
    return 1;
  }
  if (!run.written) {
    err << visibleLines(run.statusText) << '\n' << fill(Text::reasonLine, {visibleLines(run.failureReason)}) << '\n';
    return 1;
  }
  out << visibleText(run.path) << '\n';
  return 0;
}

int runYearChartCli(const CliRequest& request, std::ostream& out, std::ostream& err) {
  // An empty chart folder falls back to defaultReportFolder(); request.reportFolder is not looked
  // at here.
  const ReportSettings settings = reportSettings(request, request.chartFolder);
  ResultWindow window;
  const YearChartRun run = runYearChartCommand(request.fields, ObserverInput{}, settings, window, lockWaitTeller(err),
                                               request.yearTable);
  if (run.prelude.message) {
    err << visibleLines(*run.prelude.message) << '\n';
    return 1;
  }
  if (run.summerRefusal) {
    err << visibleLines(*run.summerRefusal) << '\n';
    return 1;
  }
  if (!run.written) {
    // The path is put into the message here, while the report's failure takes its wording from
    // run.statusText.
    err << text(Text::reportFailedPrefix) << visibleText(run.path) << '\n'
        << fill(Text::reasonLine, {visibleLines(run.failureReason)}) << '\n';
    return 1;
  }
  out << visibleText(run.path) << '\n';
  return 0;
}

}  // namespace sunrise
