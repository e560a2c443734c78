/*
 * Runs readGpsd against real loopback sockets, covering each stage at which a reading can stop:
 * name lookup, connecting, waiting for data and reading reports. Listener supplies a port and the
 * matching GpsSource or HostAddress, and tests that need a talking server run it on a second
 * thread, joined before the results are checked. Names are resolved by functions passed in, so no
 * test depends on a real name service.
 */
#include "gps/gpsd_posix.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <future>
#include <thread>
#include <vector>

#include "gps/gpsd_json.h"

namespace sunrise {
namespace {

using namespace std::chrono_literals;

// A TCP listener on the loopback at a port the system chose.
class Listener {
 public:
  // The address starts zeroed and sin_port is left at 0, which asks the system for a free port;
  // getsockname then reads back the one it chose. Backlog goes straight to listen, which lets a
  // test make the accept queue tiny.
  explicit Listener(int backlog) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(fd_, backlog), 0);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  Listener(const Listener&) = delete;
  ~Listener() {
    close();
    for (int fd : filling_) ::close(fd);
  }
  // Resetting fd_ makes a second call harmless. The destructor calls this again after a test has
  // closed the listener, and by then the old descriptor number may belong to another socket.
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int fd() const { return fd_; }
  int port() const { return port_; }
  GpsSource source() const { return GpsSource{GpsSource::Kind::gpsd, "127.0.0.1", port_, "", 4800}; }
  // Builds what a resolver would return for this listener. Port and address are stored in network
  // byte order, and the length is that of the IPv4 structure, not of the larger storage it is
  // copied into.
  HostAddress address() const {
    HostAddress out;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port_));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::memcpy(&out.address, &a, sizeof a);
    out.length = sizeof a;
    out.family = AF_INET;
    out.socketType = SOCK_STREAM;
    return out;
  }

  // Connections that are never accepted, up to the queue's limit and past it.
  void fillQueue(int count) {
    // The sockets are non-blocking, so connect returns at once even when the queue is full, and
    // its result is ignored for that reason. They stay open in filling_ because closing them would
    // end the attempts; the pause afterwards gives the handshakes time to settle.
    for (int i = 0; i < count; ++i) {
      const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      const HostAddress a = address();
      ::connect(fd, reinterpret_cast<const sockaddr*>(&a.address), a.length);
      filling_.push_back(fd);
    }
    std::this_thread::sleep_for(100ms);
  }

 private:
  int fd_;
  int port_ = 0;
  std::vector<int> filling_;
};

// The reading's failure, with the port written as PORT.
std::string failureOf(const GpsReading& reading, int port) {
  std::string text = reading.failure;
  const std::string portText = std::to_string(port);
  if (const std::size_t at = text.find(":" + portText); at != std::string::npos)
    text.replace(at + 1, portText.size(), "PORT");
  return text;
}

TEST(Gpsd, AFullAcceptQueueEndsWithTheWait) {
  // listen(fd, 0): one connection waits to be accepted and nobody accepts
  // it; with the queue already full the next is not even answered.
  for (int filling : {0, 8}) {
    Listener listener(0);
    listener.fillQueue(filling);
    const GpsReading got = readGpsd(listener.source(), 1s);
    EXPECT_FALSE(got.fix);
    const std::string failure = failureOf(got, listener.port());
    // Either message is right, since the kernel decides whether the handshake completes. It can
    // complete without accept ever being called, and then the client is connected but hears
    // nothing; otherwise the connection itself never comes about.
    EXPECT_TRUE(failure == "Нет ответа от gpsd за 1 с (gpsd:127.0.0.1:PORT): узел не принял соединение" ||
                failure ==
                    "Нет ответа от gpsd за 1 с (gpsd:127.0.0.1:PORT): соединение установлено, но служба ничего не "
                    "прислала")
        << filling << " in the queue: " << failure;
  }
}

TEST(Gpsd, AListenerThatAcceptsAndCloses) {
  Listener listener(4);
  std::thread server([&] {
    const int fd = ::accept(listener.fd(), nullptr, nullptr);
    if (fd >= 0) ::close(fd);
    // Closing the listener leaves port_ as it was, so failureOf can still use it after the join.
    listener.close();
  });
  const GpsReading got = readGpsd(listener.source(), 10s);
  server.join();
  EXPECT_FALSE(got.fix);
  EXPECT_EQ(failureOf(got, listener.port()), "Ошибка чтения из источника GPS gpsd:127.0.0.1:PORT: gpsd закрыл соединение");
}

TEST(Gpsd, NobodyListening) {
  int port = 0;
  {
    // The listener lives only inside this block. Its port is known to have been free, and once the
    // socket is closed a connection there is refused at once instead of timing out.
    Listener gone(1);
    port = gone.port();
  }
  const GpsReading got = readGpsd(GpsSource{GpsSource::Kind::gpsd, "127.0.0.1", port, "", 4800}, 10s);
  EXPECT_EQ(failureOf(got, port),
            "Не удалось открыть источник GPS gpsd:127.0.0.1:PORT: соединение отвергнуто (служба не запущена?)");
}

// gpsd as the program meets it: VERSION at once, the request read, then
// its reports.
TEST(Gpsd, AFixFromTheReportsOfAHostFoundByName) {
  Listener listener(4);
  std::promise<std::string> request;
  std::thread server([&] {
    const int fd = ::accept(listener.fd(), nullptr, nullptr);
    const std::string version = R"({"class":"VERSION","release":"3.22","proto_major":3,"proto_minor":14})" "\n";
    ::send(fd, version.data(), version.size(), MSG_NOSIGNAL);
    std::string got;
    char c = 0;
    while (got.size() < 200 && ::recv(fd, &c, 1, 0) == 1 && c != '\n') got += c;
    // The loop stops at the line feed without storing it, so it is put back for the exact
    // comparison with kGpsdWatchRequest. The limit of 200 bytes keeps a request without a line
    // feed from holding the thread.
    request.set_value(got + "\n");
    const std::string reports =
        R"({"class":"TPV","device":"/dev/pts/1","mode":1})" "\n"
        R"({"class":"TPV","device":"/dev/pts/1","mode":3,"time":"2026-12-24T22:10:41.000Z",)"
        R"("lat":68.977000000,"lon":33.096333333})" "\n";
    ::send(fd, reports.data(), reports.size(), MSG_NOSIGNAL);
    pollfd p{fd, POLLIN, 0};
    ::poll(&p, 1, 10'000);  // until the program closes
    ::close(fd);
  });
  std::string looked;
  const GpsReading got = readGpsd(GpsSource{GpsSource::Kind::gpsd, "gps.example", 2947, "", 4800}, 30s,
                                  [&](const std::string& host, int port) {
                                    looked = host + ":" + std::to_string(port);
                                    // The address returned carries the listener's own port, so the
                                    // connection reaches the test server although the source says
                                    // 2947.
                                    return HostLookup{{listener.address()}, {}};
                                  });
  server.join();
  EXPECT_EQ(looked, "gps.example:2947");
  EXPECT_EQ(request.get_future().get(), kGpsdWatchRequest);
  ASSERT_TRUE(got.fix) << got.failure;
  EXPECT_DOUBLE_EQ(got.fix->latitude, 68.977);
  EXPECT_EQ(got.fix->utc, (UtcDateTime{2026, 12, 24, 22, 10, 41}));
}

TEST(Gpsd, ALookupThatDoesNotEndInTimeIsLeftBehind) {
  // The resolver answers only when the test lets it, long after the wait.
  auto release = std::make_shared<std::promise<void>>();
  std::shared_future<void> released = release->get_future().share();
  auto finished = std::make_shared<std::atomic<bool>>(false);
  // Both captures are copies of shared handles because this function may still be running after
  // readGpsd has returned; references to locals would tie it to the test's stack.
  const HostResolver silent = [released, finished](const std::string&, int) {
    released.wait();
    finished->store(true);
    return HostLookup{{}, "узел не найден"};
  };
  const GpsReading got = readGpsd(GpsSource{GpsSource::Kind::gpsd, "gps.example", 2947, "", 4800}, 300ms, silent);
  EXPECT_FALSE(got.fix);
  EXPECT_EQ(got.failure,
            "Не удалось открыть источник GPS gpsd:gps.example:2947: узел gps.example не найден за 0,3 с: служба имен "
            "(DNS) не ответила");
  // Still false here, which proves the reading gave up at its 300ms limit and did not wait for the
  // resolver.
  EXPECT_FALSE(finished->load());
  // The lookup left behind finishes by itself into nothing.
  release->set_value();
  // Waits for at most 1000 steps of 10ms, about ten seconds, and leaves as soon as the lookup is
  // done.
  for (int i = 0; i < 1000 && !finished->load(); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(finished->load());
}

TEST(Gpsd, ALookupThatFailsSaysWhy) {
  const GpsReading got = readGpsd(GpsSource{GpsSource::Kind::gpsd, "gps.example", 2947, "", 4800}, 10s,
                                  [](const std::string& host, int) { return HostLookup{{}, "узел " + host + " не найден"}; });
  EXPECT_EQ(got.failure, "Не удалось открыть источник GPS gpsd:gps.example:2947: узел gps.example не найден");
}

TEST(Gpsd, NumericAddressesNeedNoResolver) {
  bool asked = false;
  const HostResolver resolver = [&](const std::string&, int) {
    asked = true;
    return HostLookup{};
  };
  for (const char* host : {"127.0.0.1", "::1"}) {
    // Only the lookup is exercised, without connecting, so "::1" works even where nothing listens
    // on it. Each literal must give exactly one address, and asked must stay false.
    const HostLookup found = lookUpWithin(host, 2947, std::chrono::steady_clock::now() + 1s, 1s, resolver);
    EXPECT_TRUE(found.failure.empty()) << host << ": " << found.failure;
    EXPECT_EQ(found.addresses.size(), 1u) << host;
  }
  EXPECT_FALSE(asked);
}

}  // namespace
}  // namespace sunrise
