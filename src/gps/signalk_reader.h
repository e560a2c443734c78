#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "gps/gps_channel.h"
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

// The ship's positions over one WebSocket stream kept open, the endpoints
// discovered, the connection made, the handshake and the subscription done
// within the wait. Nothing, with the failure as a reading says it, when
// that could not be done; nothing with noStream set when the server offers
// no stream, for its REST interface to be read instead.
std::unique_ptr<FixStream> openSignalkStream(const GpsSource& source, std::chrono::milliseconds wait,
                                             const TcpResolver& resolve, std::string& failure, bool& noStream);
std::unique_ptr<FixStream> openSignalkStream(const GpsSource& source, std::chrono::milliseconds wait,
                                             std::string& failure, bool& noStream);

}  // namespace sunrise
