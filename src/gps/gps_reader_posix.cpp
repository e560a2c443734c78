// The sources on Linux and other POSIX systems: a UDP port and a serial line
// through the socket and termios calls, gpsd through its client library.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gps.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>
#include <cmath>
#include <ctime>

#include "gps/gps_channel.h"
#include "gps/system_reason.h"

namespace sunrise {

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

int pollMilliseconds(std::chrono::milliseconds timeout) {
  return static_cast<int>(std::min<std::chrono::milliseconds::rep>(timeout.count(), 60'000));
}

// Waits until fd is readable; false when the time ran out. An interrupted
// wait counts as one that found nothing: the caller's loop waits again.
bool waitReadable(int fd, std::chrono::milliseconds timeout, int& error) {
  pollfd p{fd, POLLIN, 0};
  const int n = ::poll(&p, 1, pollMilliseconds(timeout));
  error = 0;
  if (n < 0 && errno != EINTR) error = errno;
  return n > 0;
}

// A read that failed with the system's error.
ChannelRead failedRead(int error) {
  ChannelRead out;
  out.outcome = ChannelRead::Outcome::failed;
  out.reason = systemReason(error);
  return out;
}

// Waits until fd is readable; false when it is not, with out holding the
// empty read of a wait that ran out, or the failed one of a wait that
// failed.
bool waitForBytes(int fd, std::chrono::milliseconds timeout, ChannelRead& out) {
  int error = 0;
  if (waitReadable(fd, timeout, error)) return true;
  if (error != 0) out = failedRead(error);
  return false;
}

class SerialChannel final : public ByteChannel {
 public:
  explicit SerialChannel(int fd) : fd_(fd) {}
  ChannelRead read(std::chrono::milliseconds timeout) override {
    ChannelRead out;
    if (!waitForBytes(fd_.get(), timeout, out)) return out;
    char buffer[512];
    const ssize_t n = ::read(fd_.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EAGAIN || errno == EINTR) return out;
      return failedRead(errno);
    }
    if (n == 0) {
      out.outcome = ChannelRead::Outcome::failed;
      out.reason = "устройство закрыто";
      return out;
    }
    out.outcome = ChannelRead::Outcome::bytes;
    out.bytes.assign(buffer, static_cast<std::size_t>(n));
    return out;
  }

 private:
  FileDescriptor fd_;
};

class UdpChannel final : public ByteChannel {
 public:
  explicit UdpChannel(int fd) : fd_(fd) {}
  ChannelRead read(std::chrono::milliseconds timeout) override {
    ChannelRead out;
    if (!waitForBytes(fd_.get(), timeout, out)) return out;
    char buffer[2048];
    const ssize_t n = ::recv(fd_.get(), buffer, sizeof buffer, MSG_DONTWAIT);
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return out;
      return failedRead(errno);
    }
    out.outcome = ChannelRead::Outcome::packet;
    out.bytes.assign(buffer, static_cast<std::size_t>(n));
    return out;
  }

 private:
  FileDescriptor fd_;
};

speed_t baudConstant(int baud) {
  switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B4800;
  }
}

std::unique_ptr<ByteChannel> openSerial(const GpsSource& source, std::string& reason) {
  FileDescriptor fd(::open(source.device.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    reason = systemReason(errno);
    return nullptr;
  }
  // Raw bytes, 8 bits without parity, one stop bit: NMEA 0183's line.
  termios t{};
  if (::tcgetattr(fd.get(), &t) != 0) {
    reason = systemReason(errno);
    return nullptr;
  }
  ::cfmakeraw(&t);
  t.c_cflag |= CLOCAL | CREAD;
  t.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | PARENB | CRTSCTS);
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  if (::cfsetispeed(&t, baudConstant(source.baud)) != 0 || ::tcsetattr(fd.get(), TCSANOW, &t) != 0) {
    reason = systemReason(errno);
    return nullptr;
  }
  // What the line held before it was opened is an old position.
  ::tcflush(fd.get(), TCIFLUSH);
  return std::make_unique<SerialChannel>(fd.release());
}

std::unique_ptr<ByteChannel> openUdp(const GpsSource& source, std::string& reason) {
  FileDescriptor fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  if (fd.get() < 0) {
    reason = systemReason(errno);
    return nullptr;
  }
  // Several programs may listen to a multiplexer's broadcasts at once.
  const int yes = 1;
  ::setsockopt(fd.get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(source.port));
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    reason = systemReason(errno);
    return nullptr;
  }
  return std::make_unique<UdpChannel>(fd.release());
}

// Connects to host:port within the wait, so that an unreachable host is
// told as such in time; libgps itself would wait for the system's own
// connection timeout, minutes long.
bool reachableWithin(const GpsSource& source, std::chrono::milliseconds wait, std::string& reason, bool& timedOut) {
  timedOut = false;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(source.port);
  if (const int error = ::getaddrinfo(source.host.c_str(), port.c_str(), &hints, &found); error != 0) {
    reason = error == EAI_SYSTEM ? systemReason(errno) : "узел " + source.host + " не найден";
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  int lastError = ECONNREFUSED;
  bool connected = false;
  for (addrinfo* a = found; a != nullptr && !connected; a = a->ai_next) {
    FileDescriptor fd(::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol));
    if (fd.get() < 0) {
      lastError = errno;
      continue;
    }
    if (::connect(fd.get(), a->ai_addr, a->ai_addrlen) == 0) {
      connected = true;
      break;
    }
    if (errno != EINPROGRESS) {
      lastError = errno;
      continue;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fd.get(), POLLOUT, 0};
    const int n = left.count() > 0 ? ::poll(&p, 1, pollMilliseconds(left)) : 0;
    if (n <= 0) {
      timedOut = true;
      lastError = ETIMEDOUT;
      continue;
    }
    int error = 0;
    socklen_t length = sizeof error;
    ::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &error, &length);
    if (error == 0)
      connected = true;
    else
      lastError = error;
  }
  ::freeaddrinfo(found);
  if (!connected) reason = systemReason(lastError);
  return connected;
}

UtcDateTime utcOf(const timespec_t& time) {
  const std::time_t seconds = time.tv_sec;
  std::tm tm{};
  ::gmtime_r(&seconds, &tm);
  UtcDateTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  return t;
}

}  // namespace

std::unique_ptr<ByteChannel> openNmeaChannel(const GpsSource& source, std::string& reason) {
  return source.kind == GpsSource::Kind::udp ? openUdp(source, reason) : openSerial(source, reason);
}

GpsSource defaultGpsSource() { return GpsSource{}; }

GpsReading readGpsd(const GpsSource& source, std::chrono::milliseconds wait) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + wait;
  const std::string sourceText = gpsSourceText(source);
  GpsReading out;
  std::string reason;
  bool timedOut = false;
  if (!reachableWithin(source, wait, reason, timedOut)) {
    out.failure = timedOut ? noAnswerText(sourceText, wait) : cannotOpenText(sourceText, reason);
    return out;
  }
  gps_data_t data{};
  const std::string port = std::to_string(source.port);
  if (::gps_open(source.host.c_str(), port.c_str(), &data) != 0) {
    out.failure = cannotOpenText(sourceText, systemReason(errno));
    return out;
  }
  ::gps_stream(&data, WATCH_ENABLE | WATCH_JSON, nullptr);

  bool sawNoFix = false;
  // gpsd reports a position before the date when the receiver's cycle
  // starts with GGA; a receiver that sends no RMC never gives one. A
  // position without a date is taken when two more seconds (two cycles of
  // a receiver) bring none with it.
  constexpr auto kDateGrace = std::chrono::seconds(2);
  std::optional<GpsFix> withoutDate;
  Clock::time_point takeWithoutDateAt = deadline;
  for (;;) {
    const Clock::time_point until = std::min(deadline, takeWithoutDateAt);
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(until - Clock::now());
    if (left.count() <= 0) break;
    if (!::gps_waiting(&data, static_cast<int>(std::min<std::int64_t>(left.count(), 1'000'000)))) continue;
    if (::gps_read(&data, nullptr, 0) < 0) {
      out.failure = readFailedText(sourceText, "gpsd закрыл соединение");
      break;
    }
    if ((data.set & MODE_SET) && data.fix.mode < MODE_2D && data.fix.mode != MODE_NOT_SEEN) sawNoFix = true;
    if (!(data.set & LATLON_SET) || data.fix.mode < MODE_2D) continue;
    const double lat = data.fix.latitude;
    const double lon = data.fix.longitude;
    if (!std::isfinite(lat) || !std::isfinite(lon) || std::fabs(lat) > 90.0 || std::fabs(lon) > 180.0) continue;
    GpsFix fix{lat, lon, std::nullopt};
    if ((data.set & TIME_SET) && data.fix.time.tv_sec > 0) {
      fix.utc = utcOf(data.fix.time);
      out.fix = fix;
      break;
    }
    if (!withoutDate) takeWithoutDateAt = Clock::now() + kDateGrace;
    withoutDate = fix;
  }
  ::gps_stream(&data, WATCH_DISABLE, nullptr);
  ::gps_close(&data);
  if (out.fix) return out;
  if (withoutDate) {
    out.fix = withoutDate;
    out.failure.clear();
    return out;
  }
  if (!out.failure.empty()) return out;
  // gpsd itself answers at once; no report from a receiver is no answer.
  out.failure = sawNoFix ? noFixText(sourceText, wait) : noAnswerText(sourceText, wait);
  return out;
}

}  // namespace sunrise
