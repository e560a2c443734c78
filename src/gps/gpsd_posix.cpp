/*
 * Opens a TCP connection to gpsd, asks it to watch and passes the socket on as a channel of bytes.
 * openWatching runs the steps in order: lookUpWithin finds the addresses, connectWithin opens a
 * socket to one of them, sendWithin sends the request, and GpsdChannel takes the descriptor over.
 * The steps share one deadline, so time spent in one is missing from the next. readGpsd then
 * collects one reading by that same deadline, while openGpsdStream hands the channel to a stream
 * of fixes.
 */
#include "gps/gpsd_posix.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "gps/file_descriptor_posix.h"
#include "gps/gps_channel.h"
#include "gps/gpsd_json.h"
#include "gps/system_reason.h"
#include "texts/texts.h"

namespace sunrise {

namespace {

using Clock = std::chrono::steady_clock;


// Rounds up and stops at zero: with 0.3 ms left it gives 1, since the loops here take 0 as time
// up, and 5 ms past the deadline it gives 0 rather than a negative timeout.
std::chrono::milliseconds leftUntil(Clock::time_point deadline) {
  return std::max(std::chrono::milliseconds(0),
                  std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()));
}

// Must be called straight after getaddrinfo, because for EAI_SYSTEM the reason is in errno, which
// a later call may change. The codes under #ifdef are not defined by every C library.
std::string lookupFailure(int code, const std::string& host) {
  switch (code) {
    case EAI_NONAME: return fill(Text::hostNotFound, {host});
#ifdef EAI_NODATA
    case EAI_NODATA: return fill(Text::hostWithoutAddress, {host});
#endif
#ifdef EAI_ADDRFAMILY
    case EAI_ADDRFAMILY:
#endif
    case EAI_FAMILY: return fill(Text::hostWithoutFamily, {host});
    case EAI_AGAIN: return fill(Text::hostDnsUnavailable, {host});
    case EAI_FAIL: return fill(Text::hostDnsFailed, {host});
    case EAI_MEMORY: return fill(Text::hostNoMemory, {host});
    case EAI_SYSTEM: return systemReason(errno);
    default: return fill(Text::hostNotFoundWith, {host, ::gai_strerror(code)});
  }
}

// flags is AI_NUMERICHOST for a try that reads only a literal address and 0 for a full lookup. The
// port is passed as digits, hence AI_NUMERICSERV.
HostLookup lookup(const std::string& host, int port, int flags) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // One socket type is asked for, as otherwise the same address may come back once for each type.
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = flags | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  HostLookup out;
  if (const int error = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); error != 0) {
    out.failure = lookupFailure(error, host);
    return out;
  }
  for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
    // An address longer than the storage would overrun it in the copy below.
    if (a->ai_addrlen > sizeof(sockaddr_storage)) continue;
    HostAddress address;
    std::memcpy(&address.address, a->ai_addr, a->ai_addrlen);
    address.length = a->ai_addrlen;
    address.family = a->ai_family;
    address.socketType = a->ai_socktype;
    address.protocol = a->ai_protocol;
    out.addresses.push_back(address);
  }
  ::freeaddrinfo(found);
  // Callers take an empty failure as success, so a list without a usable address needs a reason
  // too.
  if (out.addresses.empty()) out.failure = lookupFailure(EAI_NONAME, host);
  return out;
}

// What the lookup thread hands back. The thread holds it as well, so that
// a lookup left behind at the end of the wait finishes into it unseen.
struct PendingLookup {
  // Guards result, which the lookup thread writes and lookUpWithin reads.
  std::mutex mutex;
  std::condition_variable done;
  std::optional<HostLookup> result;
};

// Connects to one of the addresses by the deadline. An address that gives
// no answer in time is reported as timedOut; the others with the system's
// reason of the last one tried.
FileDescriptor connectWithin(const std::vector<HostAddress>& addresses, Clock::time_point deadline,
                             std::string& reason, bool& timedOut) {
  timedOut = false;
  // The reason given when no attempt has set another.
  int lastError = ECONNREFUSED;
  for (const HostAddress& a : addresses) {
    // Non-blocking, so that connect returns with EINPROGRESS and the poll below, not the system's
    // own connect timeout, bounds the wait.
    FileDescriptor fd(::socket(a.family, a.socketType | SOCK_NONBLOCK | SOCK_CLOEXEC, a.protocol));
    if (fd.get() < 0) {
      lastError = errno;
      continue;
    }
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&a.address), a.length) == 0) return fd;
    if (errno != EINPROGRESS) {
      lastError = errno;
      continue;
    }
    pollfd p{fd.get(), POLLOUT, 0};
    int n = 0;
    // A signal or an early return of 0 starts the poll again with the time that is left.
    do {
      n = ::poll(&p, 1, pollMilliseconds(leftUntil(deadline)));
    } while ((n < 0 && errno == EINTR) || (n == 0 && leftUntil(deadline).count() > 0));
    if (n <= 0) {
      // Stays set when a later address fails in another way, and openWatching then gives the
      // timeout text.
      timedOut = true;
      continue;
    }
    // A socket turns writable when the attempt ends, whether it succeeded or not; SO_ERROR tells
    // which, with 0 for a connection.
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
    if (error == 0) return fd;
    lastError = error;
  }
  reason = systemReason(lastError);
  return FileDescriptor();
}

// Sends all of text by the deadline; false with the system's reason.
bool sendWithin(int fd, std::string_view text, Clock::time_point deadline, std::string& reason) {
  // Sends first and polls only when the socket takes nothing. A partial send goes on with the
  // rest: if 20 of the watch request's 35 bytes went out, the next turn sends the last 15.
  while (!text.empty()) {
    // Without MSG_NOSIGNAL a connection closed by the other side would raise SIGPIPE, which ends
    // the process by default, instead of giving EPIPE.
    const ssize_t n = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      text.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      // The parameter text hides the function of that name, hence sunrise::text.
      reason = errno == EPIPE || errno == ECONNRESET ? std::string(sunrise::text(Text::gpsdClosed)) : systemReason(errno);
      return false;
    }
    // The result of this poll is not needed: the next send shows whether there is room, and the
    // check of the deadline ends the loop.
    pollfd p{fd, POLLOUT, 0};
    if (leftUntil(deadline).count() == 0) {
      reason = systemReason(ETIMEDOUT);
      return false;
    }
    ::poll(&p, 1, pollMilliseconds(leftUntil(deadline)));
  }
  return true;
}

// Reads gpsd's bytes from the connected socket it holds. A ChannelRead returned with no outcome
// set means that nothing has come yet; a closed connection is a failure with a text of its own.
class GpsdChannel final : public ByteChannel {
 public:
  explicit GpsdChannel(FileDescriptor fd) : fd_(std::move(fd)) {}
  // Does at most one poll and one recv, so it can return empty before the timeout, for instance
  // after a signal; the caller has to keep its own deadline. At most 4096 bytes come at a time,
  // with no regard to line ends.
  ChannelRead read(std::chrono::milliseconds timeout) override {
    ChannelRead out;
    pollfd p{fd_.get(), POLLIN, 0};
    const int n = ::poll(&p, 1, pollMilliseconds(timeout));
    if (n < 0 && errno != EINTR) return failed(systemReason(errno));
    if (n <= 0) return out;
    char buffer[4096];
    // Readiness can prove false, and a plain recv would then block past the timeout.
    const ssize_t got = ::recv(fd_.get(), buffer, sizeof buffer, MSG_DONTWAIT);
    if (got < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return out;
      // A gpsd that closes before it has read the request resets the line.
      if (errno != ECONNRESET) return failed(systemReason(errno));
    }
    // Reached with 0, an orderly close, or with -1 after a reset; both give the same text.
    if (got <= 0) return failed(std::string(sunrise::text(Text::gpsdClosed)));
    out.outcome = ChannelRead::Outcome::bytes;
    out.bytes.assign(buffer, static_cast<std::size_t>(got));
    return out;
  }

 private:
  static ChannelRead failed(std::string reason) {
    return ChannelRead{ChannelRead::Outcome::failed, {}, std::move(reason)};
  }
  FileDescriptor fd_;
};

}  // namespace

HostLookup systemHostLookup(const std::string& host, int port) { return lookup(host, port, 0); }

// Runs resolve on a detached thread and waits for it no longer than the deadline. Giving up does
// not stop the thread, so whatever resolve refers to must stay usable after this call has
// returned.
HostLookup lookUpWithin(const std::string& host, int port, Clock::time_point deadline,
                        std::chrono::milliseconds wait, const HostResolver& resolve) {
  // A numeric address is read at once, without the resolver.
  if (HostLookup numeric = lookup(host, port, AI_NUMERICHOST); numeric.failure.empty()) return numeric;
  auto pending = std::make_shared<PendingLookup>();
  try {
    // Captured by value, since the thread may outlive the caller's arguments. resolve runs before
    // the lock is taken: wait_until needs the mutex back to return, so a lock held during a slow
    // lookup would hold the caller past the deadline.
    std::thread([pending, resolve, host, port] {
      HostLookup found = resolve(host, port);
      const std::lock_guard lock(pending->mutex);
      pending->result = std::move(found);
      pending->done.notify_all();
    }).detach();
  } catch (const std::system_error& e) {
    return HostLookup{{}, systemReason(e.code().value())};
  }
  // The predicate covers a result stored before the wait began, whose notification nobody heard,
  // as well as spurious wake-ups.
  std::unique_lock lock(pending->mutex);
  if (!pending->done.wait_until(lock, deadline, [&] { return pending->result.has_value(); }))
    return HostLookup{{}, hostNotFoundInTimeText(host, wait)};
  return std::move(*pending->result);
}

namespace {

// A connection to gpsd asked to watch, made by the deadline; nothing, with
// the failure as a reading says it, when none was made.
std::unique_ptr<GpsdChannel> openWatching(const GpsSource& source, Clock::time_point deadline,
                                          std::chrono::milliseconds wait, const HostResolver& resolve,
                                          std::string& failure) {
  const std::string sourceText = gpsSourceText(source);
  const HostLookup found = lookUpWithin(source.host, source.port, deadline, wait, resolve);
  if (!found.failure.empty()) {
    failure = cannotOpenText(sourceText, found.failure);
    return nullptr;
  }
  std::string reason;
  bool timedOut = false;
  FileDescriptor fd = connectWithin(found.addresses, deadline, reason, timedOut);
  if (fd.get() < 0) {
    failure = timedOut ? notConnectedText(sourceText, wait) : cannotOpenText(sourceText, reason);
    return nullptr;
  }
  // The connection stands by now, so a failure here is worded as one of reading, not of opening.
  if (!sendWithin(fd.get(), kGpsdWatchRequest, deadline, reason)) {
    failure = readFailedText(sourceText, reason);
    return nullptr;
  }
  return std::make_unique<GpsdChannel>(std::move(fd));
}

}  // namespace

// The deadline is set once, before the lookup: of a wait of 10 s, a lookup and connection that
// take 3 s leave 7 s for the reports.
GpsReading readGpsd(const GpsSource& source, std::chrono::milliseconds wait, const HostResolver& resolve) {
  const Clock::time_point deadline = Clock::now() + wait;
  std::string failure;
  const std::unique_ptr<GpsdChannel> channel = openWatching(source, deadline, wait, resolve, failure);
  if (!channel) return GpsReading{std::nullopt, failure};
  return collectGpsd(*channel, gpsSourceText(source), deadline, wait);
}

// wait bounds only the opening of the connection; it is not passed to the stream. A null result
// comes with the reason in failure.
std::unique_ptr<FixStream> openGpsdStream(const GpsSource& source, std::chrono::milliseconds wait,
                                          std::string& failure) {
  std::unique_ptr<GpsdChannel> channel = openWatching(source, Clock::now() + wait, wait, systemHostLookup, failure);
  if (!channel) return nullptr;
  return gpsdFixStream(std::move(channel), gpsSourceText(source));
}

GpsReading readGpsd(const GpsSource& source, std::chrono::milliseconds wait) {
  return readGpsd(source, wait, systemHostLookup);
}

}  // namespace sunrise
