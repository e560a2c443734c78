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

// The year flow's run: the path the chart's, written when the whole chart
// is at its name.
struct YearChartRun : YearFileRun {};

// The chart of the year without its window: the Year report's checks (with
// their effects on window) and its summer-time choice (settings.summer,
// refused as the report refuses it, in Label1), the year table's rows with
// the summer-time field's text, and the chart, which names the choice, in
// place of the file of its name in the report folder (only the folder's
// last level is made when missing). A failure leaves the file that was
// there before. The rows come from table when one is given (a run of many
// places shares their parts), else from computeYearTable.
YearChartRun runYearChartCommand(const FieldTexts& fields, const ObserverInput& previous,
                                 const ReportSettings& settings, ResultWindow& window,
                                 const LockWaitHook& lockWait = {}, const YearTableSource& table = {});


}  // namespace sunrise
