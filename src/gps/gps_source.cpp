/*
 * Turns the text form of a position source into a GpsSource and back. Parsing cuts the text at its
 * first colon, lets the word before it choose the kind and the default port, and hands the rest to
 * the rules of that kind. Anything malformed gives no value, never a partly filled source. Writing
 * spells out the port or the baud rate even when it is the default, so the result does not depend
 * on the defaults.
 */
#include "gps/gps_source.h"

#include <array>
#include <charconv>

namespace sunrise {

namespace {

// At most six characters, so the value can't overflow an int. from_chars stops at the first
// foreign character, hence the check of end: "12x" is refused, and so is a sign.
std::optional<int> wholeNumber(std::string_view text) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.front() == '-' || text.front() == '+')
    return std::nullopt;
  return value;
}

std::optional<int> port(std::string_view text) {
  const auto value = wholeNumber(text);
  if (!value || *value < 1 || *value > 65535) return std::nullopt;
  return value;
}

// The POSIX reader's baudConstant maps these same rates and falls back to 4800 for others, so a
// rate added here must be added there too.
bool knownBaud(int baud) {
  constexpr std::array<int, 8> kRates = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
  for (int rate : kRates)
    if (rate == baud) return true;
  return false;
}

bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// "HOST" or "HOST:PORT", an IPv6 host in brackets, into source; the port
// may be left out unless portNeeded.
bool readHostAndPort(std::string_view rest, bool portNeeded, GpsSource& source) {
  std::string_view host = rest;
  std::string_view portText;
  // "[::1]:2947" gives the host "::1" and the port text "2947". After the bracket only a colon
  // with a port may follow.
  if (rest.starts_with('[')) {
    const std::size_t close = rest.find(']');
    if (close == std::string_view::npos) return false;
    host = rest.substr(1, close - 1);
    const std::string_view after = rest.substr(close + 1);
    if (!after.empty()) {
      if (!after.starts_with(':')) return false;
      portText = after.substr(1);
      if (portText.empty()) return false;
    }
  } else if (const std::size_t last = rest.find(':'); last != std::string_view::npos) {
    // The cut is at the first colon, so an IPv6 host without brackets fails: "::1" leaves an empty
    // host, and "fe80::1" leaves ":1" as the port.
    host = rest.substr(0, last);
    portText = rest.substr(last + 1);
    if (portText.empty()) return false;
  }
  if (host.empty() || (portNeeded && portText.empty())) return false;
  for (char c : host)
    if (c <= ' ' || c == '/') return false;
  // The host is stored before the port is checked; on false the caller must discard source.
  source.host = std::string(host);
  // Without a port text, source keeps the port that the caller set beforehand.
  if (!portText.empty()) {
    const auto p = port(portText);
    if (!p) return false;
    source.port = *p;
  }
  return true;
}

}  // namespace

std::optional<GpsSource> parseGpsSource(std::string_view text) {
  GpsSource source;
  const std::size_t colon = text.find(':');
  const std::string_view kind = text.substr(0, colon);
  // Tells "gpsd", which takes the defaults, from "gpsd:", which is refused for its empty host.
  const bool hasRest = colon != std::string_view::npos;
  const std::string_view rest = hasRest ? text.substr(colon + 1) : std::string_view{};

  if (kind == "gpsd" || kind == "signalk") {
    source.kind = kind == "gpsd" ? GpsSource::Kind::gpsd : GpsSource::Kind::signalk;
    source.port = kind == "gpsd" ? kGpsdPort : kSignalkPort;
    if (!hasRest) return source;
    if (!readHostAndPort(rest, false, source)) return std::nullopt;
    return source;
  }
  if (kind == "tcp") {
    source.kind = GpsSource::Kind::tcp;
    if (!hasRest || !readHostAndPort(rest, true, source)) return std::nullopt;
    return source;
  }
  if (kind == "udp") {
    source.kind = GpsSource::Kind::udp;
    source.port = kNmeaUdpPort;
    if (!hasRest) return source;
    const auto p = port(rest);
    if (!p) return std::nullopt;
    source.port = *p;
    return source;
  }
  if (kind == "serial") {
    source.kind = GpsSource::Kind::serial;
    std::string_view device = rest;
    // A last part of digits is the baud rate.
    if (const std::size_t last = rest.rfind(':'); last != std::string_view::npos && allDigits(rest.substr(last + 1))) {
      // "serial:/dev/ttyUSB0:9600" gives the device "/dev/ttyUSB0" at 9600. A last part of digits
      // that is no known rate refuses the whole text instead of joining the device's name.
      const auto baud = wholeNumber(rest.substr(last + 1));
      if (!baud || !knownBaud(*baud)) return std::nullopt;
      source.baud = *baud;
      device = rest.substr(0, last);
    }
    if (device.empty()) return std::nullopt;
    // The cast keeps bytes above 127, as in UTF-8 names, from counting as negative and so as
    // control characters.
    for (char c : device)
      if (static_cast<unsigned char>(c) < ' ') return std::nullopt;
    source.device = std::string(device);
    return source;
  }
  return std::nullopt;
}

std::string gpsSourceText(const GpsSource& source) {
  switch (source.kind) {
    case GpsSource::Kind::gpsd:
    case GpsSource::Kind::tcp:
    case GpsSource::Kind::signalk: {
      const char* kind = source.kind == GpsSource::Kind::gpsd ? "gpsd:"
                         : source.kind == GpsSource::Kind::tcp ? "tcp:"
                                                               : "signalk:";
      // A colon inside the host marks an IPv6 address; the brackets keep it apart from the port,
      // as in "gpsd:[::1]:2947".
      const bool bracket = source.host.find(':') != std::string::npos;
      return kind + (bracket ? "[" + source.host + "]" : source.host) + ":" + std::to_string(source.port);
    }
    case GpsSource::Kind::udp:
      return "udp:" + std::to_string(source.port);
    case GpsSource::Kind::serial:
      return "serial:" + source.device + ":" + std::to_string(source.baud);
  }
  return {};
}

}  // namespace sunrise
