#pragma once

#include <chrono>

#include "gps/gps_reader.h"
#include "gps/tcp_link.h"

// Signal K: the server's list of endpoints read from GET /signalk, then
// its WebSocket stream subscribed to the ship's navigation.position and
// navigation.datetime; a server without the stream is asked through its
// REST interface once a second. The date and time come from
// navigation.datetime when the server has it, else from the moment of the
// position's update. Messages and answers are taken up to 1 MiB.

namespace sunrise {

// readSignalk of gps_channel.h with the lookup of the host done by resolve.
GpsReading readSignalk(const GpsSource& source, std::chrono::milliseconds wait, const TcpResolver& resolve);

}  // namespace sunrise
