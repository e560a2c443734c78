#include "gps/system_reason.h"

#include <cerrno>
#include <cstring>

namespace sunrise {

std::string systemReason(int code) {
  switch (code) {
    case ENOENT: return "нет такого файла или устройства";
    case EACCES:
    case EPERM: return "нет прав доступа";
    case EBUSY: return "устройство занято";
    case ENODEV:
    case ENXIO: return "нет такого устройства";
    case ENOTTY: return "это не последовательный порт";
    case EIO: return "ошибка ввода-вывода (устройство отключено?)";
    case EISDIR: return "это папка, а не устройство";
    case EADDRINUSE: return "порт занят другой программой";
    case EADDRNOTAVAIL: return "адрес недоступен";
    case ECONNREFUSED: return "соединение отвергнуто (служба не запущена?)";
    case ECONNRESET: return "соединение разорвано";
    case EHOSTUNREACH:
    case ENETUNREACH: return "сеть или узел недоступны";
    case ETIMEDOUT: return "нет ответа от узла";
    case EINVAL: return "недопустимый параметр";
    case EPIPE: return "соединение закрыто другой стороной";
    case EAGAIN:
    case ENOMEM:
    case ENOBUFS: return "не хватает памяти или других ресурсов системы";
    case EMFILE:
    case ENFILE: return "открыто слишком много файлов";
    default: break;
  }
  char buffer[256] = {};
  // The GNU form returns its text, which may not be in the buffer.
  const char* text = strerror_r(code, buffer, sizeof buffer);
  return std::string("системная ошибка ") + std::to_string(code) + " (" + text + ")";
}

}  // namespace sunrise
