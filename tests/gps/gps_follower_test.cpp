#include "gps/gps_follower.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <functional>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "gps/gpsd_json.h"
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

// A server of the test's own on the loopback for gpsd or Signal K. Each
// connection is served in turn, on a thread of its own, by a session that
// ends when the follower closes it; the server counts the connections and
// notes when each came.
class FakeServer {
 public:
  using Session = std::function<void(asio::ip::tcp::socket&, int index)>;

  explicit FakeServer(Session session) : session_(std::move(session)) {
    thread_ = std::thread([this] {
      for (;;) {
        boost::system::error_code error;
        asio::ip::tcp::socket socket = acceptor_.accept(error);
        if (error || stopping_) return;
        int index = 0;
        {
          const std::lock_guard lock(mutex_);
          index = static_cast<int>(connected_.size());
          connected_.push_back(std::chrono::steady_clock::now());
        }
        try {
          session_(socket, index);
        } catch (const std::exception&) {
          // The follower closed the connection.
        }
      }
    });
  }
  FakeServer(const FakeServer&) = delete;
  // The follower must have been stopped: the session under way ends when
  // it closes; a connection of the server's own wakes the accept.
  ~FakeServer() {
    stopping_ = true;
    asio::io_context io;
    asio::ip::tcp::socket wake(io);
    boost::system::error_code ignored;
    wake.connect(acceptor_.local_endpoint(), ignored);
    thread_.join();
  }

  GpsSource source(GpsSource::Kind kind) const {
    GpsSource out;
    out.kind = kind;
    out.host = "127.0.0.1";
    out.port = acceptor_.local_endpoint().port();
    return out;
  }
  std::vector<std::chrono::steady_clock::time_point> connections() {
    const std::lock_guard lock(mutex_);
    return connected_;
  }

 private:
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_{io_, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0)};
  Session session_;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::vector<std::chrono::steady_clock::time_point> connected_;
  std::thread thread_;
};

// What one session of a streaming server does once the client has asked
// for its reports: sends each of fixes (the minutes of a fix at 09:MM),
// a little apart, then either closes the connection or holds it, silent,
// until the client closes it.
struct Script {
  std::vector<int> minutes;
  bool closeAfter = false;
};

#ifndef _WIN32
// gpsd serves POSIX systems only.
void holdUntilClosed(asio::ip::tcp::socket& socket) {
  char byte;
  boost::system::error_code error;
  while (!error) socket.read_some(asio::buffer(&byte, 1), error);
}

std::string tpvAt(int minute) {
  char line[160];
  std::snprintf(line, sizeof line,
                "{\"class\":\"TPV\",\"mode\":3,\"time\":\"2026-12-24T09:%02d:00.000Z\","
                "\"lat\":68.977,\"lon\":33.096}\n",
                minute);
  return line;
}

// gpsd: the request to watch read, then VERSION and a TPV for each fix.
FakeServer::Session gpsdSession(std::vector<Script> scripts, std::atomic<int>& watches) {
  return [scripts = std::move(scripts), &watches](asio::ip::tcp::socket& socket, int index) {
    asio::streambuf request;
    asio::read_until(socket, request, '\n');
    ++watches;
    asio::write(socket, asio::buffer(std::string(R"({"class":"VERSION","release":"3.22"})") + "\n"));
    const Script& script = scripts.at(std::min<std::size_t>(static_cast<std::size_t>(index), scripts.size() - 1));
    for (int minute : script.minutes) {
      asio::write(socket, asio::buffer(tpvAt(minute)));
      std::this_thread::sleep_for(50ms);
    }
    if (!script.closeAfter) holdUntilClosed(socket);
  };
}
#endif

std::string deltaAt(int minute) {
  char text[256];
  std::snprintf(text, sizeof text,
                R"({"context":"vessels.self","updates":[{"timestamp":"2026-12-24T09:%02d:00.000Z",)"
                R"("values":[{"path":"navigation.position","value":{"latitude":68.977,"longitude":33.096}}]}]})",
                minute);
  return text;
}

// Signal K: the list of endpoints to a plain GET, the stream to a
// WebSocket handshake: a hello, the subscription read, then a delta for
// each fix. Only the streams count as the script's sessions.
FakeServer::Session signalkSession(std::vector<Script> scripts, std::atomic<int>& streams) {
  namespace beast = boost::beast;
  namespace http = beast::http;
  namespace websocket = beast::websocket;
  return [scripts = std::move(scripts), &streams](asio::ip::tcp::socket& socket, int) {
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    http::read(socket, buffer, request);
    if (!websocket::is_upgrade(request)) {
      http::response<http::string_body> answer{http::status::ok, 11};
      answer.set(http::field::content_type, "application/json");
      answer.body() =
          R"({"endpoints":{"v1":{"version":"2.23.0","signalk-http":"http://127.0.0.1/signalk/v1/api/",)"
          R"("signalk-ws":"ws://127.0.0.1/signalk/v1/stream"}}})";
      answer.prepare_payload();
      http::write(socket, answer);
      return;
    }
    const int index = streams++;
    websocket::stream<asio::ip::tcp::socket&> ws(socket);
    ws.accept(request);
    ws.write(asio::buffer(std::string(R"({"name":"test","version":"2.23.0","self":"vessels.urn:mrn:imo:mmsi:1"})")));
    beast::flat_buffer subscription;
    ws.read(subscription);
    const Script& script = scripts.at(std::min<std::size_t>(static_cast<std::size_t>(index), scripts.size() - 1));
    for (int minute : script.minutes) {
      ws.write(asio::buffer(deltaAt(minute)));
      std::this_thread::sleep_for(50ms);
    }
    if (script.closeAfter) {
      boost::system::error_code ignored;
      socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
      socket.close(ignored);
      return;
    }
    beast::flat_buffer more;
    for (;;) ws.read(more);
  };
}

// gpsd and Signal K followed the same way: one kept connection, its fixes
// as they come.
struct StreamingSource {
  const char* name;
  GpsSource::Kind kind;
  std::function<FakeServer::Session(std::vector<Script>, std::atomic<int>&)> session;
  const char* closedReason;  // what the follower says when the server closes
  const char* silence;       // what it says after a wait without a fix, of SOURCE and the wait
};

std::vector<StreamingSource> streamingSources() {
  std::vector<StreamingSource> out;
#ifndef _WIN32
  out.push_back({"gpsd", GpsSource::Kind::gpsd, gpsdSession, "gpsd закрыл соединение",
                 "Нет ответа от gpsd за 0,6 с (SOURCE): соединение установлено, но служба ничего не прислала"});
#endif
  out.push_back({"signalk", GpsSource::Kind::signalk, signalkSession, "сервер закрыл соединение",
                 "Нет ответа от сервера Signal K за 0,6 с (SOURCE)"});
  return out;
}

std::string withSource(std::string text, const GpsSource& source) {
  const std::size_t at = text.find("SOURCE");
  if (at != std::string::npos) text.replace(at, 6, gpsSourceText(source));
  return text;
}

// Several fixes come over one connection, each delivered as it comes; the
// server is asked once.
TEST(GpsFollower, StreamingSourcesGiveEveryFixOverOneConnection) {
  for (const StreamingSource& kind : streamingSources()) {
    SCOPED_TRACE(kind.name);
    std::atomic<int> sessions{0};
    FakeServer server(kind.session({Script{{1, 2, 3, 4}, false}}, sessions));
    const GpsSource source = server.source(kind.kind);
    Delivered delivered;
    GpsFollower follower(source, [&](GpsReading reading) { delivered.take(std::move(reading)); },
                         GpsFollower::Timing{10s, 200ms});
    const std::vector<GpsReading> got = delivered.atLeast(4);
    ASSERT_EQ(got.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      ASSERT_TRUE(got[i].fix) << i << ": " << got[i].failure;
      ASSERT_TRUE(got[i].fix->utc);
      EXPECT_EQ(got[i].fix->utc->minute, i + 1);
      EXPECT_DOUBLE_EQ(got[i].fix->latitude, 68.977);
    }
    // Longer than a reading a second would take to ask again.
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(follower.stopAndWait(5s));
    EXPECT_EQ(sessions, 1);
    // Signal K: the list of endpoints once, then the stream.
    EXPECT_EQ(server.connections().size(), kind.kind == GpsSource::Kind::signalk ? 2u : 1u);
    EXPECT_EQ(delivered.atLeast(0).size(), 4u);
  }
}

// A server that drops the connection after a fix: the loss is told with
// the next attempt, and the follower connects again once, after the retry
// wait, and takes the fixes of the new connection.
TEST(GpsFollower, StreamingSourcesConnectAgainAfterTheRetryWhenDropped) {
  for (const StreamingSource& kind : streamingSources()) {
    SCOPED_TRACE(kind.name);
    std::atomic<int> sessions{0};
    FakeServer server(kind.session({Script{{1}, true}, Script{{2}, false}}, sessions));
    const GpsSource source = server.source(kind.kind);
    Delivered delivered;
    GpsFollower follower(source, [&](GpsReading reading) { delivered.take(std::move(reading)); },
                         GpsFollower::Timing{10s, 700ms});
    const std::vector<GpsReading> got = delivered.atLeast(3);
    ASSERT_EQ(got.size(), 3u);
    ASSERT_TRUE(got[0].fix) << got[0].failure;
    EXPECT_EQ(got[0].fix->utc->minute, 1);
    EXPECT_FALSE(got[1].fix);
    EXPECT_EQ(got[1].failure, "Ошибка чтения из источника GPS " + gpsSourceText(source) + ": " + kind.closedReason +
                                  ". Новая попытка через 0,7 с");
    ASSERT_TRUE(got[2].fix) << got[2].failure;
    EXPECT_EQ(got[2].fix->utc->minute, 2);
    EXPECT_TRUE(follower.stopAndWait(5s));
    EXPECT_EQ(sessions, 2);
    const auto connections = server.connections();
    ASSERT_FALSE(connections.empty());
    // The new connection came no sooner than the retry wait after the
    // first one (which the loss ended).
    const std::size_t perOpening = kind.kind == GpsSource::Kind::signalk ? 2 : 1;
    ASSERT_EQ(connections.size(), 2 * perOpening);
    EXPECT_GE(connections[perOpening] - connections[perOpening - 1], 700ms);
  }
}

// A connection that stays silent for the whole wait after a fix counts as
// failed: told as a reading tells it, and the follower connects again.
TEST(GpsFollower, AStreamSilentForTheWaitIsConnectedAgain) {
  for (const StreamingSource& kind : streamingSources()) {
    SCOPED_TRACE(kind.name);
    std::atomic<int> sessions{0};
    FakeServer server(kind.session({Script{{1}, false}, Script{{2}, false}}, sessions));
    const GpsSource source = server.source(kind.kind);
    Delivered delivered;
    GpsFollower follower(source, [&](GpsReading reading) { delivered.take(std::move(reading)); },
                         GpsFollower::Timing{600ms, 100ms});
    const std::vector<GpsReading> got = delivered.atLeast(3);
    EXPECT_TRUE(follower.stopAndWait(5s));
    ASSERT_GE(got.size(), 3u);
    ASSERT_TRUE(got[0].fix) << got[0].failure;
    EXPECT_EQ(got[0].fix->utc->minute, 1);
    EXPECT_FALSE(got[1].fix);
    EXPECT_EQ(got[1].failure, withSource(kind.silence, source) + ". Новая попытка через 0,1 с");
    ASSERT_TRUE(got[2].fix) << got[2].failure;
    EXPECT_EQ(got[2].fix->utc->minute, 2);
    EXPECT_GE(sessions, 2);
  }
}

// A stop while the follower waits on a silent connection is seen within
// the read slice, not at the end of the wait.
TEST(GpsFollower, AStopIsSeenWhileAStreamReadWaits) {
  for (const StreamingSource& kind : streamingSources()) {
    SCOPED_TRACE(kind.name);
    std::atomic<int> sessions{0};
    FakeServer server(kind.session({Script{{}, false}}, sessions));
    Delivered delivered;
    GpsFollower follower(server.source(kind.kind), [&](GpsReading reading) { delivered.take(std::move(reading)); },
                         GpsFollower::Timing{60s, 200ms});
    for (int i = 0; i < 200 && sessions == 0; ++i) std::this_thread::sleep_for(50ms);
    ASSERT_EQ(sessions, 1);
    std::this_thread::sleep_for(300ms);  // the follower is in its read
    EXPECT_TRUE(follower.stopAndWait(3s));
    EXPECT_TRUE(delivered.atLeast(0).empty());
  }
}

}  // namespace
}  // namespace sunrise
