#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace sunrise {

// Where the program reads the ship's position from.
struct GpsSource {
  enum class Kind { gpsd, udp, serial, tcp, signalk };
  Kind kind = Kind::gpsd;
  std::string host = "localhost";  // gpsd, tcp, signalk
  int port = 2947;                 // gpsd, tcp, signalk, or the UDP port (10110 by default)
  std::string device;              // serial: a path, or COMn on Windows
  int baud = 4800;                 // serial

  bool operator==(const GpsSource&) const = default;
};

inline constexpr int kGpsdPort = 2947;
inline constexpr int kNmeaUdpPort = 10110;  // the registered port of NMEA 0183
inline constexpr int kNmeaBaud = 4800;      // NMEA 0183's own rate
inline constexpr int kSignalkPort = 3000;   // a Signal K server's usual port

// Reads "gpsd", "gpsd:HOST", "gpsd:HOST:PORT" (an IPv6 host in brackets),
// "udp", "udp:PORT", "tcp:HOST:PORT" (NMEA over TCP has no one usual
// port: 10110 and 2000 are both common), "signalk", "signalk:HOST",
// "signalk:HOST:PORT", "serial:DEVICE" and "serial:DEVICE:BAUD". Ports are
// 1 ... 65535; the baud rates are the usual ones of serial lines, 1200 ...
// 115200. No value for anything else.
std::optional<GpsSource> parseGpsSource(std::string_view text);

// The text that parseGpsSource reads back to the same source.
std::string gpsSourceText(const GpsSource& source);

// The forms of the sources that this system reads, as the help and the
// messages list them: gpsd, UDP and a serial line by its device's path on
// Linux and other POSIX systems; UDP and a serial line COMn on Windows,
// which has no gpsd; NMEA over TCP and Signal K on both.
std::span<const std::string_view> gpsSourceForms();

}  // namespace sunrise
