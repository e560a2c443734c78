#include <gtest/gtest.h>

#include <thread>

#include "gps/nmea_tcp.h"
#include "gps/signalk_reader.h"

namespace sunrise {
namespace {

using namespace std::chrono_literals;

// A resolver that never answers in time, as at sea with a name server
// configured and no network.
TcpLookup silentResolver(const std::string&, int) {
  std::this_thread::sleep_for(3s);
  return TcpLookup{{}, "late"};
}

TcpLookup refusingResolver(const std::string& host, int) { return TcpLookup{{}, "узел " + host + " не найден"}; }

GpsSource source(GpsSource::Kind kind) {
  GpsSource out;
  out.kind = kind;
  out.host = "plotter.example";
  out.port = 10110;
  return out;
}

TEST(NetworkSources, ASilentResolverIsBoundedByTheWait) {
  for (GpsSource::Kind kind : {GpsSource::Kind::tcp, GpsSource::Kind::signalk}) {
    const auto started = std::chrono::steady_clock::now();
    const GpsReading reading = kind == GpsSource::Kind::tcp ? readNmeaTcp(source(kind), 300ms, silentResolver)
                                                             : readSignalk(source(kind), 300ms, silentResolver);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_FALSE(reading.fix);
    EXPECT_NE(reading.failure.find("узел plotter.example не найден за 0,3 с"), std::string::npos) << reading.failure;
    EXPECT_LT(took, 2s);
  }
}

// The lookup refuses at once; the wait is long only so that a busy machine
// cannot make the refusal come after it.
TEST(NetworkSources, ANameNotFound) {
  EXPECT_EQ(readNmeaTcp(source(GpsSource::Kind::tcp), 60s, refusingResolver).failure,
            "Не удалось открыть источник GPS tcp:plotter.example:10110: узел plotter.example не найден");
  EXPECT_EQ(readSignalk(source(GpsSource::Kind::signalk), 60s, refusingResolver).failure,
            "Не удалось открыть источник GPS signalk:plotter.example:10110: узел plotter.example не найден");
}

TEST(NetworkSources, TheSystemsLookupOfLocalhost) {
  const TcpLookup found = systemTcpLookup("localhost", 3000);
  ASSERT_EQ(found.failure, "");
  ASSERT_FALSE(found.addresses.empty());
  EXPECT_TRUE(found.addresses.front().address().is_loopback());
  EXPECT_EQ(found.addresses.front().port(), 3000);
}

}  // namespace
}  // namespace sunrise
