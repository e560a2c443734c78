/*
 * Looks up a host, connects to it and drives asynchronous operations, all against a fixed
 * deadline. connectTcpWithin gets the addresses from lookUpTcpWithin, then tries them in turn,
 * each attempt driven by runUntil. The lookup cannot be interrupted, so it runs on a detached
 * thread that shares its result with the waiting caller.
 */
#include "gps/tcp_link.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "gps/gps_channel.h"
#include "texts/texts.h"
#include "gps/system_reason.h"

namespace sunrise {

namespace {

std::string lookupFailure(const boost::system::error_code& error, const std::string& host) {
  if (error == asio::error::host_not_found) return fill(Text::netHostNotFound, {host});
  if (error == asio::error::no_data) return fill(Text::netHostNoAddress, {host});
  if (error == asio::error::host_not_found_try_again) return fill(Text::netResolverDown, {host});
  return fill(Text::netResolverFailed, {host, socketReason(error)});
}

// What the lookup thread hands back. The thread holds it as well, so that
// a lookup left behind at the end of the wait finishes into it unseen.
struct PendingLookup {
  // Guards result, which the lookup thread writes and the waiting caller reads.
  std::mutex mutex;
  std::condition_variable done;
  std::optional<TcpLookup> result;
};

}  // namespace

std::string socketReason(const boost::system::error_code& error) {
  if (error == asio::error::eof) return std::string(text(Text::netServerClosed));
  if (error == asio::error::host_unreachable || error == asio::error::network_unreachable)
    return std::string(text(Text::netHostUnreachable));
  if (error == asio::error::timed_out) return std::string(text(Text::netHostSilent));
  // Only codes of the system category are numbers systemReason can read; errors of other
  // categories give their own message.
  if (error.category() == boost::system::system_category()) return systemReason(error.value());
  return fill(Text::netError, {error.message()});
}

TcpLookup systemTcpLookup(const std::string& host, int port) {
  asio::io_context io;
  Tcp::resolver resolver(io);
  boost::system::error_code error;
  // The port is passed as text but marked numeric, so it is not looked up as a service name.
  const auto found = resolver.resolve(host, std::to_string(port), Tcp::resolver::numeric_service, error);
  TcpLookup out;
  if (error) {
    out.failure = lookupFailure(error, host);
    return out;
  }
  for (const auto& entry : found) out.addresses.push_back(entry.endpoint());
  if (out.addresses.empty()) out.failure = fill(Text::netHostNotFound, {host});
  return out;
}

TcpLookup lookUpTcpWithin(const std::string& host, int port, SteadyClock::time_point deadline,
                          std::chrono::milliseconds wait, const TcpResolver& resolve) {
  // A numeric address is read at once, without the resolver.
  boost::system::error_code numericError;
  const auto numeric = asio::ip::make_address(host, numericError);
  if (!numericError) return TcpLookup{{Tcp::endpoint(numeric, static_cast<unsigned short>(port))}, {}};
  // Shared ownership keeps the record alive for whichever side finishes last. For the same reason
  // the thread takes copies of the resolver and the host: the caller may be gone when it ends.
  auto pending = std::make_shared<PendingLookup>();
  try {
    std::thread([pending, resolve, host, port] {
      // Runs without the lock, so that the caller can wake at the deadline while the lookup is
      // still going.
      TcpLookup found = resolve(host, port);
      const std::lock_guard lock(pending->mutex);
      pending->result = std::move(found);
      pending->done.notify_all();
    }).detach();
  } catch (const std::system_error& e) {
    // Thrown when the system cannot start another thread, and reported like a failed lookup.
    return TcpLookup{{}, systemReason(e.code().value())};
  }
  std::unique_lock lock(pending->mutex);
  // The condition is tested before waiting too, so a result that came before the wait began is not
  // missed.
  if (!pending->done.wait_until(lock, deadline, [&] { return pending->result.has_value(); }))
    return TcpLookup{{}, hostNotFoundInTimeText(host, wait)};
  return std::move(*pending->result);
}

// The flag comes by reference because handlers run in here change it. One handler is run at a
// time, and the flag is looked at after each.
bool runUntil(asio::io_context& io, Tcp::socket& socket, SteadyClock::time_point deadline, const bool& done) {
  io.restart();
  while (!done && SteadyClock::now() < deadline)
    if (io.run_one_until(deadline) == 0 && io.stopped()) break;
  // Tested before the clock matters, so an operation that completed right at the deadline still
  // counts.
  if (done) return true;
  boost::system::error_code ignored;
  socket.close(ignored);
  io.restart();
  // Lets the aborted handlers run now, while the caller's locals they refer to still exist.
  io.run();
  return false;
}

TcpConnect connectTcpWithin(asio::io_context& io, Tcp::socket& socket, const std::string& host, int port,
                            SteadyClock::time_point deadline, std::chrono::milliseconds wait,
                            const TcpResolver& resolve) {
  TcpConnect out;
  const TcpLookup found = lookUpTcpWithin(host, port, deadline, wait, resolve);
  // A lookup that ran out of time also ends here, with its text in failure; timedOut is left for
  // the connecting itself.
  if (!found.failure.empty()) {
    out.failure = found.failure;
    return out;
  }
  boost::system::error_code last = asio::error::connection_refused;
  for (const Tcp::endpoint& address : found.addresses) {
    boost::system::error_code error;
    // After a failed attempt the socket is closed, so that async_connect opens it anew for the
    // next address, which may be IPv6 after IPv4.
    if (socket.is_open()) socket.close(error);
    bool done = false;
    socket.async_connect(address, [&](const boost::system::error_code& e) {
      error = e;
      done = true;
    });
    // The deadline covers all the addresses together, so once it passes no further one is tried.
    if (!runUntil(io, socket, deadline, done)) {
      out.timedOut = true;
      return out;
    }
    if (!error) {
      out.connected = true;
      return out;
    }
    last = error;
  }
  out.failure = socketReason(last);
  return out;
}

}  // namespace sunrise
