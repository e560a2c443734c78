/*
 * Reads one fix from the request's source and writes it into the request's own fields, so that
 * what computes from the request afterwards needs no knowledge of the source.
 */
#include "cli/cli_gps.h"
#include "texts/texts.h"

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
  // The fields are replaced before the date is judged, so a false return over the date leaves the
  // request already changed.
  request.fields = filling.fields;
  err << visibleLines(filling.status) << '\n';
  // A date the fields refuse is no date to compute for; the options give one.
  const bool dateFromFix = !request.givenFields[index(Field::day)] || !request.givenFields[index(Field::month)] ||
                           !request.givenFields[index(Field::year)];
  if (!filling.dateRefusal.empty() && dateFromFix) {
    err << text(Text::gpsDateUnfit) << '\n';
    return false;
  }
  return true;
}

}  // namespace sunrise
