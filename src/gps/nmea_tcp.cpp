/*
 * Connects to a TCP server as a client and presents the bytes it sends as a ByteChannel. Reads are
 * asynchronous, but their handlers run only while a call here runs the io_context. readNmeaTcp
 * keeps context and socket on its stack for one reading; openNmeaTcpChannel puts them in an
 * OwnedTcpChannel that lives on with the caller. Either way the socket is closed and the context
 * run dry before the channel goes, as a pending read points into it.
 */
#include "gps/nmea_tcp.h"

#include <array>
#include <memory>

#include "gps/gps_channel.h"
#include "texts/texts.h"
#include "gps/tcp_link.h"

namespace sunrise {

namespace {

// The stream of a connected socket. A read that the wait ended before
// bytes came stays under way and is taken up by the next one, so that no
// byte is lost between them.
class TcpChannel final : public ByteChannel {
 public:
  // io and socket are kept by reference and must outlive the channel.
  TcpChannel(asio::io_context& io, Tcp::socket& socket) : io_(io), socket_(socket) {}

  ChannelRead read(std::chrono::milliseconds timeout) override {
    ChannelRead out;
    // Only one read is under way at a time, since a second would fill the same buffer_.
    if (!reading_) {
      reading_ = true;
      done_ = false;
      socket_.async_read_some(asio::buffer(buffer_), [this](const boost::system::error_code& error, std::size_t n) {
        error_ = error;
        got_ = n;
        done_ = true;
      });
    }
    const SteadyClock::time_point deadline = SteadyClock::now() + timeout;
    // A context that ran out of work is stopped and would run nothing until restarted.
    io_.restart();
    while (!done_ && SteadyClock::now() < deadline)
      if (io_.run_one_until(deadline) == 0 && io_.stopped()) break;
    // reading_ stays true here, so the next call waits for the same read instead of starting
    // another.
    if (!done_) return out;
    reading_ = false;
    // Bytes count first: error_ is looked at only when none came.
    if (got_ > 0) {
      out.outcome = ChannelRead::Outcome::bytes;
      out.bytes.assign(buffer_.data(), got_);
      return out;
    }
    out.outcome = ChannelRead::Outcome::failed;
    out.reason = error_ ? socketReason(error_) : std::string(text(Text::netServerClosed));
    return out;
  }

 private:
  asio::io_context& io_;
  Tcp::socket& socket_;
  std::array<char, 4096> buffer_{};
  bool reading_ = false;
  bool done_ = false;
  boost::system::error_code error_;
  std::size_t got_ = 0;
};

// A connection of its own and its stream: closing it lets the read under
// way end, as aborted, before the channel goes.
class OwnedTcpChannel final : public ByteChannel {
 public:
  OwnedTcpChannel() = default;
  // A copied channel_ would still refer to the io_ and socket_ of the original.
  OwnedTcpChannel(const OwnedTcpChannel&) = delete;
  OwnedTcpChannel& operator=(const OwnedTcpChannel&) = delete;
  ~OwnedTcpChannel() override {
    boost::system::error_code ignored;
    socket_.close(ignored);
    // Without the restart, run() could return at once and leave the aborted handler unrun.
    io_.restart();
    io_.run();
  }

  ChannelRead read(std::chrono::milliseconds timeout) override { return channel_.read(timeout); }
  asio::io_context& io() { return io_; }
  Tcp::socket& socket() { return socket_; }

 private:
  // The order of these members matters: socket_ is built on io_ and channel_ refers to both, so
  // they are destroyed in reverse, with io_ last.
  asio::io_context io_;
  Tcp::socket socket_{io_};
  TcpChannel channel_{io_, socket_};
};

}  // namespace

std::unique_ptr<ByteChannel> openNmeaTcpChannel(const GpsSource& source, std::chrono::milliseconds wait,
                                                std::string& failure) {
  // Covers the lookup and the connection only; later reads bring timeouts of their own.
  const SteadyClock::time_point deadline = SteadyClock::now() + wait;
  const std::string sourceText = gpsSourceText(source);
  auto channel = std::make_unique<OwnedTcpChannel>();
  const TcpConnect connect =
      connectTcpWithin(channel->io(), channel->socket(), source.host, source.port, deadline, wait, systemTcpLookup);
  if (connect.timedOut) {
    failure = fill(Text::netNotConnected, {secondsText(wait), sourceText});
    return nullptr;
  }
  if (!connect.connected) {
    failure = cannotOpenText(sourceText, connect.failure);
    return nullptr;
  }
  return channel;
}

GpsReading readNmeaTcp(const GpsSource& source, std::chrono::milliseconds wait, const TcpResolver& resolve) {
  const SteadyClock::time_point deadline = SteadyClock::now() + wait;
  const std::string sourceText = gpsSourceText(source);
  asio::io_context io;
  Tcp::socket socket(io);
  const TcpConnect connect = connectTcpWithin(io, socket, source.host, source.port, deadline, wait, resolve);
  if (connect.timedOut)
    return GpsReading{std::nullopt, fill(Text::netNotConnected, {secondsText(wait), sourceText})};
  if (!connect.connected) return GpsReading{std::nullopt, cannotOpenText(sourceText, connect.failure)};
  TcpChannel channel(io, socket);
  GpsReading reading = collectNmea(channel, sourceText, deadline, wait);
  // The last read may have timed out and still be under way. Its handler writes into channel, so
  // it has to run, as aborted, while channel exists.
  boost::system::error_code ignored;
  socket.close(ignored);
  io.restart();
  io.run();
  return reading;
}

GpsReading readNmeaTcp(const GpsSource& source, std::chrono::milliseconds wait) {
  return readNmeaTcp(source, wait, systemTcpLookup);
}

}  // namespace sunrise
