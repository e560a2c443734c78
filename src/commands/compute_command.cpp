/*
 * Runs the checks, shows their outcome in the window, and computes and shows the day only if the
 * input was accepted.
 */
#include "commands/compute_command.h"

#include "solar/daily.h"
#include "commands/result_display.h"

namespace sunrise {

ComputeRun runComputeCommand(const FieldTexts& fields, const ObserverInput& previous,
                             std::string_view decimalSeparator, ResultWindow& window) {
  ComputeRun run{runPrelude(fields, previous), {}};
  applyPreludeToWindow(Command::Compute, run.prelude, window);
  // Copied before the return, so a refused run still carries whatever calendar values were
  // reached.
  run.result = run.prelude.calendar;
  if (!run.prelude.accepted()) return run;
  computeDayAfterLeapCheck(run.prelude.input, run.result);
  showDayResult(run.result, run.prelude.fields.latitudeSide, run.prelude.input.southern, decimalSeparator, window);
  return run;
}

}  // namespace sunrise
