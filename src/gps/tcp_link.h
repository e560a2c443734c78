#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// A TCP connection to a network source (NMEA over TCP, Signal K) on both
// systems, through Boost.Asio: the host name looked up and the connection
// made within the one wait. The system's resolver may take far longer than
// the wait (a resolver configured and no network gives no answer for ten
// seconds and more); it runs on a thread of its own that is left to finish
// by itself when the wait is over. Every operation runs on the caller's
// io_context, up to a deadline, and what is still going then is cancelled.

namespace sunrise {

namespace asio = boost::asio;
using Tcp = asio::ip::tcp;
using SteadyClock = std::chrono::steady_clock;

// The addresses of a host, or why there are none, in words.
struct TcpLookup {
  std::vector<Tcp::endpoint> addresses;
  std::string failure;
};

// Looks a host name up; may take as long as it likes.
using TcpResolver = std::function<TcpLookup(const std::string& host, int port)>;

// The system's own lookup.
TcpLookup systemTcpLookup(const std::string& host, int port);

// The addresses of host, found by resolve unless host is a numeric address,
// by deadline; wait is the whole wait, for the text of a lookup that did
// not end in time.
TcpLookup lookUpTcpWithin(const std::string& host, int port, SteadyClock::time_point deadline,
                          std::chrono::milliseconds wait, const TcpResolver& resolve);

// How a connection attempt ended.
struct TcpConnect {
  bool connected = false;
  bool timedOut = false;  // no address answered by the deadline
  std::string failure;    // else the lookup's reason, or the system's of the last address tried
};

// Connects socket to one of the addresses of host by the deadline.
TcpConnect connectTcpWithin(asio::io_context& io, Tcp::socket& socket, const std::string& host, int port,
                            SteadyClock::time_point deadline, std::chrono::milliseconds wait,
                            const TcpResolver& resolve);

// Runs io until done is set or the deadline passes; then closes socket, so
// that whatever is still going ends (as aborted), and lets it end. False
// when the deadline came first.
bool runUntil(asio::io_context& io, Tcp::socket& socket, SteadyClock::time_point deadline, const bool& done);

// The system's reason for an error of a socket, in words.
std::string socketReason(const boost::system::error_code& error);

}  // namespace sunrise
