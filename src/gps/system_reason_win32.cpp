/*
 * Turns a Windows or Winsock error code into a sentence for the user. Known codes are mapped to
 * the text catalogue; others are looked up in the system's message table, converted to UTF-8 and
 * shown with their number, or as the number alone when the system has no text.
 */
#include "gps/system_reason.h"

#include <winsock2.h>
#include <windows.h>

#include "texts/texts.h"

namespace sunrise {

namespace {

// The system's own text of a Windows error, in UTF-8, without its line end.
std::string systemText(DWORD code) {
  // With the allocating flag FormatMessageW stores the address of its own buffer here, hence the
  // cast below; LocalFree has to release it.
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string utf8;
  if (length > 0) {
    // The first call only measures, the second fills. As the length is passed explicitly, no
    // terminating zero is counted.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    utf8.resize(static_cast<std::size_t>(size));
    WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), utf8.data(), size, nullptr, nullptr);
  }
  if (text != nullptr) LocalFree(text);
  // "Access is denied." followed by a line end becomes "Access is denied", ready to stand inside
  // another sentence.
  while (!utf8.empty() && (utf8.back() == '\n' || utf8.back() == '\r' || utf8.back() == ' ' || utf8.back() == '.'))
    utf8.pop_back();
  return utf8;
}

}  // namespace

std::string systemReason(int code) {
  // Both kinds of code fit in one switch, since the Winsock numbers start at 10000, away from the
  // file and device errors.
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return std::string(text(Text::noSuchPort));
    case ERROR_ACCESS_DENIED: return std::string(text(Text::portInUseOrNoPermission));
    case ERROR_SHARING_VIOLATION: return std::string(text(Text::portInUse));
    case ERROR_INVALID_NAME: return std::string(text(Text::invalidPortName));
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_GEN_FAILURE: return std::string(text(Text::deviceIoError));
    case ERROR_INVALID_PARAMETER: return std::string(text(Text::invalidParameter));
    case WSAEADDRINUSE: return std::string(text(Text::portInUse));
    case WSAEACCES: return std::string(text(Text::noPermission));
    case WSAEADDRNOTAVAIL: return std::string(text(Text::addressUnavailable));
    case WSAECONNREFUSED: return std::string(text(Text::connectionRefused));
    case WSAECONNRESET: return std::string(text(Text::connectionReset));
    default: break;
  }
  const std::string words = systemText(static_cast<DWORD>(code));
  return words.empty() ? fill(Text::systemErrorAlone, {std::to_string(code)})
                       : fill(Text::systemError, {std::to_string(code), words});
}

}  // namespace sunrise
