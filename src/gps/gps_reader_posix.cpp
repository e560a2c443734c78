// The NMEA sources on Linux and other POSIX systems: a UDP port and a
// serial line through the socket and termios calls.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "gps/file_descriptor_posix.h"
#include "gps/gps_channel.h"
#include "gps/system_reason.h"
#include "texts/texts.h"

namespace sunrise {

namespace {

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
      out.reason = text(Text::deviceClosed);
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

}  // namespace

std::unique_ptr<ByteChannel> openNmeaChannel(const GpsSource& source, std::string& reason) {
  return source.kind == GpsSource::Kind::udp ? openUdp(source, reason) : openSerial(source, reason);
}

GpsSource defaultGpsSource() { return GpsSource{}; }

}  // namespace sunrise
