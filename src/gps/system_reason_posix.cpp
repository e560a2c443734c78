/*
 * Turns an errno value into a sentence for the user. Codes the program has words for are mapped to
 * the text catalogue, several codes sharing one text where the difference would not help; the rest
 * get the system's own description with the number.
 */
#include "gps/system_reason.h"

#include <cerrno>
#include <cstring>

#include "texts/texts.h"

namespace sunrise {

// Codes under one return are told alike, such as EACCES and EPERM, both as missing permission.
std::string systemReason(int code) {
  switch (code) {
    case ENOENT: return std::string(text(Text::noSuchFileOrDevice));
    case EACCES:
    case EPERM: return std::string(text(Text::noPermission));
    case EBUSY: return std::string(text(Text::deviceBusy));
    case ENODEV:
    case ENXIO: return std::string(text(Text::noSuchDevice));
    case ENOTTY: return std::string(text(Text::notSerialPort));
    case EIO: return std::string(text(Text::deviceIoError));
    case EISDIR: return std::string(text(Text::folderNotDevice));
    case EADDRINUSE: return std::string(text(Text::portInUse));
    case EADDRNOTAVAIL: return std::string(text(Text::addressUnavailable));
    case ECONNREFUSED: return std::string(text(Text::connectionRefused));
    case ECONNRESET: return std::string(text(Text::connectionReset));
    case EHOSTUNREACH:
    case ENETUNREACH: return std::string(text(Text::networkUnreachable));
    case ETIMEDOUT: return std::string(text(Text::hostNoAnswer));
    case EINVAL: return std::string(text(Text::invalidParameter));
    case EPIPE: return std::string(text(Text::connectionClosedByPeer));
    case EAGAIN:
    case ENOMEM:
    case ENOBUFS: return std::string(text(Text::noResources));
    case EMFILE:
    case ENFILE: return std::string(text(Text::tooManyOpenFiles));
    default: break;
  }
  char buffer[256] = {};
  // The GNU form returns its text, which may not be in the buffer.
  const char* words = strerror_r(code, buffer, sizeof buffer);
  // The number is kept beside the words: on Linux, EBADF gives "9" and "Bad file descriptor".
  return fill(Text::systemError, {std::to_string(code), words});
}

}  // namespace sunrise
