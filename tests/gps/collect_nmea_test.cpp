/*
 * Checks the reading of a GPS position from NMEA text, and then the worker that runs such a
 * reading on a thread. collectNmea is fed by a scripted channel and returns either a fix or a
 * sentence saying why there is none. The worker tests replace the reader with lambdas, so they
 * need no device and can hold a reading open for as long as they like.
 */
#include <gtest/gtest.h>

#include "gps/gps_channel.h"
#include "nmea_sentences.h"
#include "scripted_channel.h"

namespace sunrise {
namespace {

using namespace std::chrono_literals;
using test::bytes;
using test::kMurmanskGga;
using test::kMurmanskRmc;
using test::ScriptedChannel;
using test::sentence;

// The failure text tells apart silence, input without one valid line, valid lines without a
// position, and a read error. The first three name the wait in seconds with a decimal comma: 50 ms
// is "0,05 с".
TEST(CollectNmea, WhyNothingWasTaken) {
  struct Case {
    const char* name;
    std::deque<ChannelRead> reads;
    std::string failure;
  };
  std::string wrongSum = sentence(kMurmanskRmc);
  // Changes the last checksum digit to one that surely differs: a 0 becomes 1, anything else
  // becomes 0.
  wrongSum.back() = wrongSum.back() == '0' ? '1' : '0';
  const Case cases[] = {
      {"nothing at all", {}, "Нет ответа от GPS за 0,05 с (udp:10110)"},
      {"only wrong checksums", {bytes(wrongSum + "\r\n"), bytes(wrongSum + "\r\n")},
       "От GPS за 0,05 с не пришло ни одной исправной строки NMEA (udp:10110)"},
      {"binary garbage", {bytes(std::string("\x00\xff\x13$GP\x80\r\n", 10))},
       "От GPS за 0,05 с не пришло ни одной исправной строки NMEA (udp:10110)"},
      {"a line with no end", {bytes(sentence(kMurmanskRmc))},
       "От GPS за 0,05 с не пришло ни одной исправной строки NMEA (udp:10110)"},
      {"void fixes", {bytes(sentence("GPRMC,090040.00,V,,,,,,,241226,,,N") + "\r\n")},
       "GPS не определил место за 0,05 с: нет обсервации (udp:10110)"},
      {"a read that fails", {ChannelRead{ChannelRead::Outcome::failed, {}, "ошибка ввода-вывода"}},
       "Ошибка чтения из источника GPS udp:10110: ошибка ввода-вывода"},
  };
  for (const Case& c : cases) {
    ScriptedChannel channel(c.reads);
    const GpsReading got = collectNmea(channel, "udp:10110", 50ms);
    EXPECT_FALSE(got.fix) << c.name;
    EXPECT_EQ(got.failure, c.failure) << c.name;
  }
}

TEST(CollectNmea, StopsAtTheFirstFix) {
  // The first sentence has a bad checksum and must be passed over, not end the reading.
  ScriptedChannel channel({bytes("$GPRMC,garbage*00\r\n"), bytes(sentence(kMurmanskRmc) + "\r\n"), bytes("more")});
  const GpsReading got = collectNmea(channel, "serial:/dev/ttyS0:4800", 10s);
  ASSERT_TRUE(got.fix);
  EXPECT_TRUE(got.failure.empty());
  // Two reads, so the third chunk was never asked for once the fix was there.
  EXPECT_EQ(channel.calls, 2);
}

TEST(CollectNmea, GgaAloneIsTakenAtTheEndOfTheWait) {
  ScriptedChannel channel({bytes(sentence(kMurmanskGga) + "\r\n")});
  const GpsReading got = collectNmea(channel, "udp:10110", 30ms);
  ASSERT_TRUE(got.fix);
  // GGA gives a time of day but no date, so no UTC date and time can be formed from it.
  EXPECT_FALSE(got.fix->utc);
}

// The sentence has no line end. Sent as a byte stream it yields nothing, as "a line with no end"
// shows above, but the end of a packet closes the line.
TEST(CollectNmea, DatagramsEndTheirLines) {
  ScriptedChannel channel({ChannelRead{ChannelRead::Outcome::packet, sentence(kMurmanskRmc), {}}});
  EXPECT_TRUE(collectNmea(channel, "udp:10110", 10s).fix);
}

}  // namespace
}  // namespace sunrise

#include "gps/gps_worker.h"

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>

namespace sunrise {
namespace {

TEST(GpsWorker, ReadsOnAThreadOfItsOwnAndDeliversThere) {
  std::mutex mutex;
  std::condition_variable delivered;
  std::optional<GpsReading> got;
  std::thread::id readOn, deliveredOn;
  GpsWorker worker(
      [&](GpsReading reading) {
        const std::lock_guard lock(mutex);
        deliveredOn = std::this_thread::get_id();
        got = std::move(reading);
        delivered.notify_one();
      },
      [&](const GpsSource& source, std::chrono::milliseconds wait) {
        // Written without the lock, yet the test may read it: delivery follows on the same thread
        // and takes the mutex, which the test then holds.
        readOn = std::this_thread::get_id();
        // The failure text is used to carry the arguments back, so "udp:2000 1500" proves that
        // both the source and the wait arrived.
        return GpsReading{std::nullopt, gpsSourceText(source) + " " + std::to_string(wait.count())};
      });
  worker.start(*parseGpsSource("udp:2000"), std::chrono::milliseconds(1500));
  std::unique_lock lock(mutex);
  // The predicate covers a delivery made before the test began to wait.
  ASSERT_TRUE(delivered.wait_for(lock, std::chrono::seconds(10), [&] { return got.has_value(); }));
  EXPECT_EQ(got->failure, "udp:2000 1500");
  EXPECT_NE(readOn, std::this_thread::get_id());
  EXPECT_EQ(deliveredOn, readOn);
}

TEST(GpsWorker, AReadingThatEndsAfterTheWorkerIsNotDelivered) {
  // Shared and captured by value, as the reading's thread outlives the worker.
  auto deliveries = std::make_shared<std::atomic<int>>(0);
  auto release = std::make_shared<std::promise<void>>();
  std::shared_future<void> released = release->get_future().share();
  auto finished = std::make_shared<std::promise<void>>();
  std::future<void> done = finished->get_future();
  {
    GpsWorker worker([deliveries](GpsReading) { ++*deliveries; },
                     [released, finished](const GpsSource&, std::chrono::milliseconds) {
                       released.wait();
                       // Told after the return, as the worker's thread then only delivers or not.
                       std::thread([finished] {
                         // Leaves the worker's thread 200 ms to make a forbidden delivery before
                         // the count is read.
                         std::this_thread::sleep_for(std::chrono::milliseconds(200));
                         finished->set_value();
                       }).detach();
                       return GpsReading{};
                     });
    // The worker is destroyed at the end of this block while its reader still waits for release.
    // The destructor must therefore not wait for the reader, or release would never be set and the
    // test would hang.
    worker.start(GpsSource{}, std::chrono::seconds(1));
  }
  release->set_value();
  ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(*deliveries, 0);
}

}  // namespace
}  // namespace sunrise
