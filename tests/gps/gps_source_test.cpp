/*
 * Checks that the text naming a GPS source parses into the right GpsSource and survives being
 * written out and parsed again. A second test lists malformed texts that must give no source at
 * all.
 */
#include "gps/gps_source.h"

#include <gtest/gtest.h>

namespace sunrise {
namespace {

TEST(GpsSourceText, SourcesAndTheirDefaults) {
  using Kind = GpsSource::Kind;
  struct Case {
    const char* text;
    GpsSource expected;
  };
  // The whole struct is compared, so fields a kind has no use for must keep their defaults: a
  // serial source still carries localhost and 2947, a network one still carries 4800.
  const Case cases[] = {
      {"gpsd", {Kind::gpsd, "localhost", 2947, "", 4800}},
      {"gpsd:10.0.0.5", {Kind::gpsd, "10.0.0.5", 2947, "", 4800}},
      {"gpsd:127.0.0.1:40000", {Kind::gpsd, "127.0.0.1", 40000, "", 4800}},
      {"gpsd:[::1]:2948", {Kind::gpsd, "::1", 2948, "", 4800}},
      {"udp", {Kind::gpsd, "localhost", 10110, "", 4800}},
      {"udp:2000", {Kind::gpsd, "localhost", 2000, "", 4800}},
      {"serial:/dev/ttyUSB0", {Kind::serial, "localhost", 2947, "/dev/ttyUSB0", 4800}},
      {"serial:/dev/ttyUSB0:38400", {Kind::serial, "localhost", 2947, "/dev/ttyUSB0", 38400}},
      {"serial:COM7", {Kind::serial, "localhost", 2947, "COM7", 4800}},
      {"serial:COM7:4800", {Kind::serial, "localhost", 2947, "COM7", 4800}},
      {"tcp:192.168.1.20:10110", {Kind::tcp, "192.168.1.20", 10110, "", 4800}},
      {"tcp:plotter.local:2000", {Kind::tcp, "plotter.local", 2000, "", 4800}},
      {"tcp:[fe80::1]:10110", {Kind::tcp, "fe80::1", 10110, "", 4800}},
      {"signalk", {Kind::signalk, "localhost", 3000, "", 4800}},
      {"signalk:openplotter", {Kind::signalk, "openplotter", 3000, "", 4800}},
      {"signalk:127.0.0.1:3443", {Kind::signalk, "127.0.0.1", 3443, "", 4800}},
  };
  for (Case c : cases) {
    // Rows for udp are written with Kind::gpsd and get their real kind here, which is why the loop
    // copies each Case.
    if (std::string_view(c.text).starts_with("udp")) c.expected.kind = Kind::udp;
    const auto got = parseGpsSource(c.text);
    ASSERT_TRUE(got) << c.text;
    EXPECT_EQ(*got, c.expected) << c.text;
    // Sources are compared, not texts, because the rewritten text need not repeat the spelling of
    // c.text.
    EXPECT_EQ(parseGpsSource(gpsSourceText(*got)), got) << c.text;
  }
}

TEST(GpsSourceText, BadSources) {
  // Ports 0 and 65536 lie just outside the valid range, and 4801 shows that a serial speed must be
  // a known one, not just a number.
  for (const char* text : {"", "gps", "GPSD", "udp:", "udp:0", "udp:65536", "udp:-1", "udp:10110x", "udp:+5",
                           "gpsd:", "gpsd::2947", "gpsd:host:", "gpsd:host:port", "gpsd:[::1", "gpsd:[::1]x",
                           "gpsd:a:1:2", "serial:", "serial::4800", "serial:/dev/ttyS0:4801",
                           "serial:/dev/ttyS0:0", "tcp:1", "tcp", "tcp:", "tcp:host", "tcp:host:",
                           "tcp::10110", "tcp:host:0", "tcp:host:65536", "tcp:[::1]", "signalk:", "signalk::3000",
                           "signalk:host:", "signalk:host:x", "signalk:a b:3000", "SIGNALK"})
    EXPECT_FALSE(parseGpsSource(text)) << text;
}

}  // namespace
}  // namespace sunrise
