#include "gps/nmea_tcp.h"

#include <array>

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
  TcpChannel(asio::io_context& io, Tcp::socket& socket) : io_(io), socket_(socket) {}

  ChannelRead read(std::chrono::milliseconds timeout) override {
    ChannelRead out;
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
    io_.restart();
    while (!done_ && SteadyClock::now() < deadline)
      if (io_.run_one_until(deadline) == 0 && io_.stopped()) break;
    if (!done_) return out;
    reading_ = false;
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

}  // namespace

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
