#pragma once

#include <optional>
#include <string>
#include <system_error>

#include "commands/prelude.h"
#include "commands/result_window.h"
#include "input/field_texts.h"
#include "report/summer_plan.h"
#include "report/summer_switch.h"
#include "solar/observer_input.h"

// The steps every year command begins with, the Year report, the chart of
// the year and the year table as CSV alike: the checks, the summer-time
// choice made ready, and for a file its folder and its full path. Each
// command then hands the table's rows to its own sink: the report file, the
// chart's rows, the CSV lines.
namespace sunrise {

// What a year command that writes a file tells of its run.
struct YearFileRun {
  PreludeOutcome prelude;  // the checks (fields after the "00" fillings)
  // The summer-time choice could not be kept (a zone not in the database,
  // or one whose standard time is not the zone field's): why, in the
  // texts' language. Nothing was written then.
  std::optional<std::string> summerRefusal;
  std::string path;            // the file's full path, once the checks passed
  bool written = false;        // the whole file is in place
  std::string failureReason;   // when not written: why, in the texts' language
  bool waitedForLock = false;  // another program held the file for a while
};

// The checks (their effects on window as the Year report's are) and the
// summer-time choice made ready for the accepted input, its refusal shown
// in Label1 as the checks' are. The plan, or none when either refused (the
// run then says which).
std::optional<SummerPlan> prepareYearTable(const FieldTexts& fields, const ObserverInput& previous,
                                           const SummerSwitch& summer, ResultWindow& window, YearFileRun& run);

// The folder of a year's file (only its last level is made when missing)
// and the file's path in run: the folder's and the name, made absolute when
// absolute says so. False when no folder is known (the
// system's reason in run, the path then being the file's name alone);
// folderError is the folder's own failure to be made, told when the file
// cannot be written after all.
bool prepareYearFile(const std::string& folder, const std::string& name, bool absolute, YearFileRun& run,
                     std::error_code& folderError);

// Why a file could not be written into the folder: the folder's failure
// to be made when there was one (naming the place on its path at fault),
// else the file's own, at path.
std::string writeFailureReason(const std::string& folder, std::error_code folderError, const std::string& path,
                               std::error_code fileError);

// The text of the warning box of a failed run: the short failure text, a
// line feed, the file's full path, a line feed and the reason.
std::string fileFailureWarning(const YearFileRun& run);

}  // namespace sunrise
