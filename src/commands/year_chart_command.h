#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "input/field_texts.h"
#include "report/report_file.h"
#include "report/year_chart.h"
#include "solar/observer_input.h"
#include "commands/prelude.h"
#include "commands/result_window.h"
#include "commands/year_report_command.h"

namespace sunrise {

struct YearChartRun {
  PreludeOutcome prelude;      // the checks, as the Year report makes them
  // The summer-time choice could not be kept, as the Year report refuses
  // it: why, in the texts' language. Nothing was written then.
  std::optional<std::string> summerRefusal;
  std::string path;            // the chart's full path, once the checks passed
  bool written = false;        // the whole chart is at its name
  std::string failureReason;   // when not written: why, in the texts' language
  bool waitedForLock = false;  // another program held the file for a while
};

// The chart of the year without its window: the Year report's checks (with
// their effects on window) and its summer-time choice (settings.summer,
// refused as the report refuses it, in Label1), the year table's rows with
// the summer-time field's text, and the chart, which names the choice, in
// place of the file of its name in the report folder (only the folder's
// last level is made when missing). A failure leaves the file that was
// there before.
YearChartRun runYearChartCommand(const FieldTexts& fields, const ObserverInput& previous,
                                 const ReportSettings& settings, ResultWindow& window,
                                 const LockWaitHook& lockWait = {});

// The warning box of a chart that could not be written: the short failure
// text, the file's path and the reason, as the report's box has them.
std::string chartFailureWarning(const YearChartRun& run);

}  // namespace sunrise
