#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "gps/gps_reader.h"
#include "gps/nmea.h"

// The inside of the reader: a stream of NMEA bytes from a serial line or
// UDP, opened the system's way, and the loop that reads it up to the end of
// the wait.

namespace sunrise {

struct ChannelRead {
  enum class Outcome { bytes, packet, nothing, failed };
  Outcome outcome = Outcome::nothing;
  std::string bytes;   // bytes: a part of the stream; packet: one datagram
  std::string reason;  // failed: the system's reason in words
};

class ByteChannel {
 public:
  virtual ~ByteChannel() = default;
  // Waits at most timeout for bytes.
  virtual ChannelRead read(std::chrono::milliseconds timeout) = 0;
};

// The serial line or the UDP port of the source, or the system's reason
// why it cannot be opened.
std::unique_ptr<ByteChannel> openNmeaChannel(const GpsSource& source, std::string& reason);

// gpsd's reports of the source, read up to the end of the wait (the
// lookup of its host and the connection within it).
GpsReading readGpsd(const GpsSource& source, std::chrono::milliseconds wait);

// The fixes of a source over one connection kept open, each as it comes.
class FixStream {
 public:
  virtual ~FixStream() = default;
  // Waits at most timeout for the next fix: the fix, or the failure that
  // ended the connection, or neither when nothing usable came in time.
  virtual GpsReading next(std::chrono::milliseconds timeout) = 0;
  // Why no fix came for the whole wait since the last one (or since the
  // connection was made), as a reading says it.
  virtual std::string silenceText(std::chrono::milliseconds wait) const = 0;
};

// gpsd's reports over one connection, asked once to watch, made within
// the wait (the lookup of its host within it). Nothing, with the failure
// as a reading says it, when no connection was made.
std::unique_ptr<FixStream> openGpsdStream(const GpsSource& source, std::chrono::milliseconds wait,
                                          std::string& failure);

// NMEA over TCP and Signal K, read up to the end of the wait (the lookup
// of the host and the connection within it), on both systems.
GpsReading readNmeaTcp(const GpsSource& source, std::chrono::milliseconds wait);
GpsReading readSignalk(const GpsSource& source, std::chrono::milliseconds wait);

// Reads NMEA from the channel until a fix or the end of the wait.
GpsReading collectNmea(ByteChannel& channel, const std::string& sourceText, std::chrono::milliseconds wait);
// The same up to the deadline; wait is the whole wait, for the texts.
GpsReading collectNmea(ByteChannel& channel, const std::string& sourceText,
                       std::chrono::steady_clock::time_point deadline, std::chrono::milliseconds wait);

// The failure texts.
std::string secondsText(std::chrono::milliseconds wait);  // "2 s", "1,5 s" in the texts' language
std::string cannotOpenText(const std::string& sourceText, const std::string& reason);
std::string readFailedText(const std::string& sourceText, const std::string& reason);
std::string noAnswerText(const std::string& sourceText, std::chrono::milliseconds wait);
std::string noFixText(const std::string& sourceText, std::chrono::milliseconds wait);
std::string noValidDataText(const std::string& sourceText, std::chrono::milliseconds wait);
std::string gpsdSilentText(const std::string& sourceText, std::chrono::milliseconds wait);
std::string notGpsdText(const std::string& sourceText, std::chrono::milliseconds wait);
std::string notConnectedText(const std::string& sourceText, std::chrono::milliseconds wait);
std::string hostNotFoundInTimeText(const std::string& host, std::chrono::milliseconds wait);

}  // namespace sunrise
