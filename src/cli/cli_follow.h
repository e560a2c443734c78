#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <memory>

#include "cli/cli_run.h"
#include "gps/gps_follower.h"

namespace sunrise {

// Starts following a source; what it hands back keeps it going.
using FollowStart =
    std::function<std::shared_ptr<void>(const GpsSource&, GpsFollower::Deliver, GpsFollower::Timing)>;

// The system's own follower.
std::shared_ptr<void> startGpsFollower(const GpsSource& source, GpsFollower::Deliver deliver,
                                       GpsFollower::Timing timing);

// --follow: follows the request's GPS source and writes the Compute
// command's JSON object, on one line, for each fix the pace takes (one a
// minute, and one at once for a new zone date), each line whole and
// flushed; err tells what was taken and what failed. Ends when interrupted
// says so (status 0), when --gps-wait passes without a fix (status 1) or
// when the output fails (status 1).
int runFollowCli(const CliRequest& request, std::ostream& out, std::ostream& err,
                 const std::function<bool()>& interrupted, const FollowStart& start = startGpsFollower);

}  // namespace sunrise
