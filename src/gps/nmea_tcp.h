#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "gps/gps_channel.h"
#include "gps/gps_reader.h"
#include "gps/tcp_link.h"

// NMEA 0183 over TCP, as multiplexers, AIS and GPS gateways and chart
// plotters serve it: the program connects as a client and reads lines, with
// the same reader, line length limit and checksum rule as a serial line.

namespace sunrise {

// readNmeaTcp of gps_channel.h connects to the source's host and port and reads until the first usable
// fix or the end of the wait (the lookup and the connection within it). A
// connection the other side closes or breaks ends the reading with that
// reason.
// readNmeaTcp of gps_channel.h with the lookup of the host done by resolve.
GpsReading readNmeaTcp(const GpsSource& source, std::chrono::milliseconds wait, const TcpResolver& resolve);

// A connection to the source's host and port, made within the wait (the
// lookup within it), as the channel of its bytes, for a reader that goes
// on past the first fix. Nothing, with the failure as a reading says it,
// when no connection was made.
std::unique_ptr<ByteChannel> openNmeaTcpChannel(const GpsSource& source, std::chrono::milliseconds wait,
                                                std::string& failure);

}  // namespace sunrise
