#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>

#include "cli/cli_run.h"
#include "gps/gps_reader.h"

namespace sunrise {

using GpsReader = std::function<GpsReading(const GpsSource&, std::chrono::milliseconds)>;

// Reads the request's GPS source and puts its fix into the fields that no
// option gave; tells what was taken on err. False, with the reason on err,
// when there is no fix, or when its date, which the date fields refuse,
// would have filled a date field that no option gave.
bool takeGpsFix(CliRequest& request, std::ostream& err, const GpsReader& read = readGpsFix);

}  // namespace sunrise
