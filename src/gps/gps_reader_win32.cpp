// The sources on Windows: a UDP port through Winsock and a serial line
// (COMn) through the communications API. gpsd serves Linux and other POSIX
// systems; a Windows ship's receiver comes on a COM port or over UDP.
#include <winsock2.h>
#include <windows.h>

#include <algorithm>

#include "gps/gps_channel.h"
#include "gps/system_reason.h"
#include "texts/texts.h"

namespace sunrise {

namespace {

// Converts in two passes: the first call, without a buffer, only measures, and the second fills a
// string of that size. The length is given explicitly, so no terminating null is counted; c_str()
// supplies it. Empty input returns early because the system call fails on a length of zero.
std::wstring wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), size);
  return out;
}

// Keeps one wait between 1 and 1000 ms: 0 or a negative time becomes 1, and 5000 becomes 1000. A
// read may therefore come back empty before the caller's time is up, and the caller has to loop
// against its own deadline.
DWORD readTimeout(std::chrono::milliseconds timeout) {
  return static_cast<DWORD>(std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 1, 1000));
}

// Owns the port handle from construction on and closes it in the destructor; a copy would close
// the same handle twice, so copying is deleted.
class SerialChannel final : public ByteChannel {
 public:
  explicit SerialChannel(HANDLE port) : port_(port) {}
  SerialChannel(const SerialChannel&) = delete;
  SerialChannel& operator=(const SerialChannel&) = delete;
  ~SerialChannel() override { CloseHandle(port_); }

  ChannelRead read(std::chrono::milliseconds timeout) override {
    ChannelRead out;
    // Return with whatever has come as soon as a byte is there, or after
    // the timeout with nothing.
    COMMTIMEOUTS t{};
    t.ReadIntervalTimeout = MAXDWORD;
    t.ReadTotalTimeoutMultiplier = MAXDWORD;
    // The driver takes this mode only with a constant above zero and below MAXDWORD, which
    // readTimeout's range keeps.
    t.ReadTotalTimeoutConstant = readTimeout(timeout);
    char buffer[512];
    DWORD got = 0;
    // The timeouts are set anew each time because the wait may differ from call to call. If
    // setting them fails, ReadFile is not tried, so GetLastError belongs to the call that failed.
    if (!SetCommTimeouts(port_, &t) || !ReadFile(port_, buffer, sizeof buffer, &got, nullptr)) {
      out.outcome = ChannelRead::Outcome::failed;
      out.reason = systemReason(static_cast<int>(GetLastError()));
      return out;
    }
    // A successful read of zero bytes means that the time ran out: out goes back as it was made,
    // which is no failure.
    if (got > 0) {
      out.outcome = ChannelRead::Outcome::bytes;
      out.bytes.assign(buffer, got);
    }
    return out;
  }

 private:
  HANDLE port_;
};

// Ties WSAStartup to WSACleanup: the cleanup runs only after a startup that succeeded, and once,
// since the object can't be copied.
class Winsock {
 public:
  Winsock() { ok_ = WSAStartup(MAKEWORD(2, 2), &data_) == 0; }
  Winsock(const Winsock&) = delete;
  Winsock& operator=(const Winsock&) = delete;
  ~Winsock() {
    if (ok_) WSACleanup();
  }
  bool ok() const { return ok_; }

 private:
  WSADATA data_{};
  bool ok_ = false;
};

class UdpChannel final : public ByteChannel {
 public:
  UdpChannel(std::unique_ptr<Winsock> winsock, SOCKET s) : winsock_(std::move(winsock)), socket_(s) {}
  UdpChannel(const UdpChannel&) = delete;
  UdpChannel& operator=(const UdpChannel&) = delete;
  // The body closes the socket before the members are destroyed, so WSACleanup in winsock_ comes
  // after closesocket.
  ~UdpChannel() override { closesocket(socket_); }

  ChannelRead read(std::chrono::milliseconds timeout) override {
    ChannelRead out;
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(socket_, &readable);
    const DWORD ms = readTimeout(timeout);
    // Splits the wait into seconds and microseconds: 1000 ms gives {1, 0}, 250 ms gives {0,
    // 250000}.
    timeval tv{static_cast<long>(ms / 1000), static_cast<long>(ms % 1000 * 1000)};
    // Winsock ignores the first argument, which elsewhere is the highest descriptor plus one.
    const int n = select(0, &readable, nullptr, nullptr, &tv);
    if (n == SOCKET_ERROR) {
      out.outcome = ChannelRead::Outcome::failed;
      out.reason = systemReason(WSAGetLastError());
      return out;
    }
    if (n == 0) return out;
    char buffer[2048];
    const int got = recv(socket_, buffer, sizeof buffer, 0);
    if (got == SOCKET_ERROR) {
      const int error = WSAGetLastError();
      // A datagram longer than the buffer is damaged for NMEA anyway;
      // an ICMP report of an earlier send is not ours.
      if (error == WSAEMSGSIZE || error == WSAECONNRESET) return out;
      out.outcome = ChannelRead::Outcome::failed;
      out.reason = systemReason(error);
      return out;
    }
    // An empty datagram gives got == 0 and is still a packet, with no bytes; UDP has no closed
    // connection to report.
    out.outcome = ChannelRead::Outcome::packet;
    out.bytes.assign(buffer, static_cast<std::size_t>(got));
    return out;
  }

 private:
  std::unique_ptr<Winsock> winsock_;
  SOCKET socket_;
};

std::unique_ptr<ByteChannel> openSerial(const GpsSource& source, std::string& reason) {
  // COM10 and above are reached only through the device namespace; so is
  // every port the same way.
  const std::string name = source.device.starts_with("\\\\") ? source.device : "\\\\.\\" + source.device;
  // Share mode 0 keeps other programs off the port while it is open. Without the overlapped flag
  // ReadFile blocks, which is what the channel's timeouts rely on.
  HANDLE port = CreateFileW(wide(name).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (port == INVALID_HANDLE_VALUE) {
    reason = systemReason(static_cast<int>(GetLastError()));
    return nullptr;
  }
  // 8 bits without parity, one stop bit: NMEA 0183's line.
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  // The present settings are read first, so that the fields not set below keep the driver's
  // values.
  if (!GetCommState(port, &dcb)) {
    // The error is fetched before CloseHandle, which may replace it.
    reason = systemReason(static_cast<int>(GetLastError()));
    CloseHandle(port);
    return nullptr;
  }
  dcb.BaudRate = static_cast<DWORD>(source.baud);
  dcb.ByteSize = 8;
  dcb.Parity = NOPARITY;
  dcb.StopBits = ONESTOPBIT;
  dcb.fBinary = TRUE;
  dcb.fParity = FALSE;
  // No handshake in either direction, by lines or by XON/XOFF bytes; DTR and RTS are simply held
  // on.
  dcb.fOutxCtsFlow = FALSE;
  dcb.fOutxDsrFlow = FALSE;
  dcb.fDtrControl = DTR_CONTROL_ENABLE;
  dcb.fRtsControl = RTS_CONTROL_ENABLE;
  dcb.fInX = FALSE;
  dcb.fOutX = FALSE;
  if (!SetCommState(port, &dcb)) {
    reason = systemReason(static_cast<int>(GetLastError()));
    CloseHandle(port);
    return nullptr;
  }
  // What the port held before it was opened is an old position.
  PurgeComm(port, PURGE_RXCLEAR);
  // From here the channel owns the handle; the failure paths above close it themselves.
  return std::make_unique<SerialChannel>(port);
}

std::unique_ptr<ByteChannel> openUdp(const GpsSource& source, std::string& reason) {
  // Winsock must be started before any socket call. Until the channel takes it over, this local
  // object undoes the startup on each early return.
  auto winsock = std::make_unique<Winsock>();
  if (!winsock->ok()) {
    reason = systemReason(WSAGetLastError());
    return nullptr;
  }
  const SOCKET s = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (s == INVALID_SOCKET) {
    reason = systemReason(WSAGetLastError());
    return nullptr;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<u_short>(source.port));
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  if (bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == SOCKET_ERROR) {
    // Read before closesocket, which can set an error of its own. The plain SOCKET has no owner
    // yet, so it is closed by hand.
    reason = systemReason(WSAGetLastError());
    closesocket(s);
    return nullptr;
  }
  return std::make_unique<UdpChannel>(std::move(winsock), s);
}

}  // namespace

// Whatever is not udp is opened as a serial port, so callers must send only udp and serial sources
// here.
std::unique_ptr<ByteChannel> openNmeaChannel(const GpsSource& source, std::string& reason) {
  return source.kind == GpsSource::Kind::udp ? openUdp(source, reason) : openSerial(source, reason);
}

// A plain GpsSource means gpsd, which this system does not read, so both the kind and its port are
// replaced.
GpsSource defaultGpsSource() {
  GpsSource source;
  source.kind = GpsSource::Kind::udp;
  source.port = kNmeaUdpPort;
  return source;
}

// Fails at once, without using the wait; the reading holds no fix, only the reason.
GpsReading readGpsd(const GpsSource& source, std::chrono::milliseconds) {
  return GpsReading{std::nullopt,
                    cannotOpenText(gpsSourceText(source), std::string(text(Text::gpsdOnlyOnLinux)))};
}

// A null stream goes together with a filled failure, the same reason that readGpsd gives.
std::unique_ptr<FixStream> openGpsdStream(const GpsSource& source, std::chrono::milliseconds, std::string& failure) {
  failure = cannotOpenText(gpsSourceText(source), std::string(text(Text::gpsdOnlyOnLinux)));
  return nullptr;
}

}  // namespace sunrise
