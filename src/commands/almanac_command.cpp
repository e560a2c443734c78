#include "commands/almanac_command.h"

#include <cmath>

#include "texts/texts.h"

namespace sunrise {

namespace {

// The checks let a year divisible by four have 29 February; the Gregorian
// calendar of the ephemerides does not in 1900 or 2100.
std::string noSuchDateMessage(int year) {
  return fill(Text::almanacNoSuchDate, {std::to_string(year)});
}

}  // namespace

AlmanacRun runAlmanacCommand(const FieldTexts& fields, const AlmanacOptions& options) {
  AlmanacRun run;
  run.prelude = runPrelude(fields);
  if (!run.prelude.accepted()) {
    run.message = run.prelude.message;
    return run;
  }
  const ObserverInput& in = run.prelude.input;
  AlmanacRequest& r = run.request;
  r.year = static_cast<int>(std::lround(in.year));
  r.month = in.month;
  r.day = in.day;
  r.place = {in.latitude, in.longitude};
  r.zoneOffsetHours = in.localTimeOffset;
  r.civilAltitude = in.twilightCorrection;
  r.momentMinutes = options.momentMinutes;
  r.eyeHeightMetres = options.eyeHeightMetres;
  r.observedBearing = options.observedBearing;
  const AlmanacOutcome outcome = computeAlmanac(r);
  if (!outcome.dateExists) {
    run.message = noSuchDateMessage(r.year);
    return run;
  }
  run.almanac = outcome.almanac;
  return run;
}

}  // namespace sunrise
