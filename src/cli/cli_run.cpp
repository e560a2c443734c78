#include "cli/cli_run.h"

#include <ostream>

#include "cli/json_output.h"
#include "input/reading.h"
#include "solar/daily.h"

namespace sunrise {

int runCli(const CliRequest& request, std::ostream& out, std::ostream& err) {
  (void)err;
  FieldTexts fields = request.fields;
  ObserverInput input;
  readCorrections(fields, input);
  readLongitude(fields, input);
  readLatitude(fields, input);
  readDate(fields, input);
  const DayResult result = computeDay(input);
  if (request.json) {
    nlohmann::ordered_json j;
    j["input"] = toJson(input);
    j["result"] = toJson(result);
    out << j.dump(2) << '\n';
  }
  return 0;
}

}  // namespace sunrise
