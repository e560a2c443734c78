#include "gps/gps_follower.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "nmea_sentences.h"

namespace sunrise {
namespace {

namespace asio = boost::asio;
using namespace std::chrono_literals;

// An RMC of Murmansk at 09:<minute>:00 UTC.
std::string rmcAt(int minute) {
  char body[96];
  std::snprintf(body, sizeof body, "GPRMC,09%02d00.00,A,6858.620,N,03305.780,E,0.0,0.0,241226,,,A", minute);
  return test::sentence(body) + "\r\n";
}

// What the follower delivered, waited for.
struct Delivered {
  std::mutex mutex;
  std::condition_variable arrived;
  std::vector<GpsReading> readings;

  void take(GpsReading reading) {
    const std::lock_guard lock(mutex);
    readings.push_back(std::move(reading));
    arrived.notify_all();
  }
  // Waits until count readings have come, at most a generous while.
  std::vector<GpsReading> atLeast(std::size_t count) {
    std::unique_lock lock(mutex);
    arrived.wait_for(lock, 20s, [&] { return readings.size() >= count; });
    return readings;
  }
};

// A server that sends three fixes in one write and drops the connection,
// then, to the next connection, a fourth: every fix of the stream is
// delivered, the loss is told with the next attempt, and the follower
// connects again after the retry.
TEST(GpsFollower, EveryFixOfTheStreamAndAConnectionAgainAfterALoss) {
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor(io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0));
  GpsSource source;
  source.kind = GpsSource::Kind::tcp;
  source.host = "127.0.0.1";
  source.port = acceptor.local_endpoint().port();
  Delivered delivered;
  GpsFollower follower(source, [&](GpsReading reading) { delivered.take(std::move(reading)); },
                       GpsFollower::Timing{5s, 200ms});
  {
    asio::ip::tcp::socket first = acceptor.accept();
    asio::write(first, asio::buffer(rmcAt(1) + rmcAt(2) + rmcAt(3)));
    delivered.atLeast(3);
  }
  delivered.atLeast(4);
  asio::ip::tcp::socket second = acceptor.accept();
  asio::write(second, asio::buffer(rmcAt(4)));
  const std::vector<GpsReading> got = delivered.atLeast(5);
  ASSERT_EQ(got.size(), 5u);
  for (int i : {0, 1, 2}) {
    ASSERT_TRUE(got[i].fix) << i << ": " << got[i].failure;
    EXPECT_EQ(got[i].fix->utc->minute, i + 1);
  }
  EXPECT_FALSE(got[3].fix);
  EXPECT_EQ(got[3].failure, "Ошибка чтения из источника GPS tcp:127.0.0.1:" + std::to_string(source.port) +
                                ": сервер закрыл соединение. Новая попытка через 0,2 с");
  ASSERT_TRUE(got[4].fix) << got[4].failure;
  EXPECT_EQ(got[4].fix->utc->minute, 4);
  EXPECT_TRUE(follower.stopAndWait(5s)) << "ends soon once stopped";
}

// A source that cannot be opened is tried again after each retry, each
// failure told; nothing is delivered once stopped.
TEST(GpsFollower, ASourceThatRefusesIsTriedAgain) {
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor(io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0));
  GpsSource source;
  source.kind = GpsSource::Kind::tcp;
  source.host = "127.0.0.1";
  source.port = acceptor.local_endpoint().port();
  acceptor.close();  // the port refuses
  Delivered delivered;
  auto follower = std::make_unique<GpsFollower>(
      source, [&](GpsReading reading) { delivered.take(std::move(reading)); }, GpsFollower::Timing{5s, 100ms});
  const std::vector<GpsReading> got = delivered.atLeast(2);
  ASSERT_GE(got.size(), 2u);
  for (const GpsReading& reading : got) {
    EXPECT_FALSE(reading.fix);
    EXPECT_TRUE(reading.failure.ends_with(". Новая попытка через 0,1 с")) << reading.failure;
  }
  follower.reset();
  const std::size_t atStop = delivered.atLeast(0).size();
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(delivered.atLeast(0).size(), atStop);
}

}  // namespace
}  // namespace sunrise
