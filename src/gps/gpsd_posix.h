#pragma once

#include <sys/socket.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "gps/gps_reader.h"

// gpsd on POSIX systems: its host name looked up, a connection made and its
// reports read, every step within the one wait. The system's resolver may
// take far longer than the wait (a resolver configured and no network
// gives no answer for ten seconds and more); it runs on a thread of its
// own that is left to finish by itself when the wait is over.

namespace sunrise {

// One address of a host, as connect takes it.
struct HostAddress {
  sockaddr_storage address{};
  socklen_t length = 0;
  int family = 0;
  int socketType = 0;
  int protocol = 0;
};

// The addresses of a host, or why there are none, in words.
struct HostLookup {
  std::vector<HostAddress> addresses;
  std::string failure;
};

// Looks a host name up; may take as long as it likes.
using HostResolver = std::function<HostLookup(const std::string& host, int port)>;

// The system's own lookup (getaddrinfo), for TCP.
HostLookup systemHostLookup(const std::string& host, int port);

// The addresses of host, found by resolve unless host is a numeric address,
// by deadline; wait is the whole wait, for the text of a lookup that did
// not end in time.
HostLookup lookUpWithin(const std::string& host, int port, std::chrono::steady_clock::time_point deadline,
                        std::chrono::milliseconds wait, const HostResolver& resolve);

// readGpsd with the lookup of its host name done by resolve.
GpsReading readGpsd(const GpsSource& source, std::chrono::milliseconds wait, const HostResolver& resolve);

}  // namespace sunrise
