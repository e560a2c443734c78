#include "cli/cli_gps.h"

#include <ostream>

#include "common/visible_text.h"

namespace sunrise {

bool takeGpsFix(CliRequest& request, std::ostream& err, const GpsReader& read) {
  if (!request.gps) return true;
  const GpsReading reading = read(*request.gps, std::chrono::seconds(request.gpsWaitSeconds));
  if (!reading.fix) {
    err << visibleLines(reading.failure) << '\n';
    return false;
  }
  const FixFilling filling = fillFromFix(request.fields, *reading.fix, request.givenFields);
  request.fields = filling.fields;
  err << visibleLines(filling.status) << '\n';
  return true;
}

}  // namespace sunrise
