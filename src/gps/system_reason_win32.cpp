/*
 * Turns a Windows or Winsock error number into a reason for the user. One switch serves both
 * kinds, since Winsock codes start at 10000 and don't collide with the system codes listed. For
 * other codes systemText fetches the system's message, which follows the number in brackets;
 * without a message the number stands alone.
 */
#include "gps/system_reason.h"

#include <winsock2.h>
#include <windows.h>

namespace sunrise {

namespace {

// The system's own text of a Windows error, in UTF-8, without its line end.
std::string systemText(DWORD code) {
  wchar_t* text = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the call allocates the text itself and writes its address
  // into text, hence the cast; LocalFree has to release it.
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string utf8;
  if (length > 0) {
    // The first call only measures. Because the length is given, no terminating zero is counted
    // and the string gets exactly the bytes of the text.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    utf8.resize(static_cast<std::size_t>(size));
    WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), utf8.data(), size, nullptr, nullptr);
  }
  if (text != nullptr) LocalFree(text);
  while (!utf8.empty() && (utf8.back() == '\n' || utf8.back() == '\r' || utf8.back() == ' ' || utf8.back() == '.'))
    utf8.pop_back();
  return utf8;
}

}  // namespace

std::string systemReason(int code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return "нет такого порта";
    // Serial ports open exclusively, so a port that another program holds also fails with this
    // code.
    case ERROR_ACCESS_DENIED: return "порт занят другой программой или нет прав доступа";
    case ERROR_SHARING_VIOLATION: return "порт занят другой программой";
    case ERROR_INVALID_NAME: return "недопустимое имя порта";
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_GEN_FAILURE: return "ошибка ввода-вывода (устройство отключено?)";
    case ERROR_INVALID_PARAMETER: return "недопустимый параметр";
    case WSAEADDRINUSE: return "порт занят другой программой";
    case WSAEACCES: return "нет прав доступа";
    case WSAEADDRNOTAVAIL: return "адрес недоступен";
    case WSAECONNREFUSED: return "соединение отвергнуто (служба не запущена?)";
    case WSAECONNRESET: return "соединение разорвано";
    default: break;
  }
  const std::string text = systemText(static_cast<DWORD>(code));
  return "системная ошибка " + std::to_string(code) + (text.empty() ? "" : " (" + text + ")");
}

}  // namespace sunrise
