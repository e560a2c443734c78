#include "gps/gps_source.h"

#include <array>

#include "gps/gps_texts.h"

namespace sunrise {

std::span<const std::string_view> gpsSourceForms() {
  static constexpr std::array<std::string_view, 9> kForms = {
      "gpsd", "gpsd:УЗЕЛ:ПОРТ", "udp", "udp:ПОРТ", "serial:УСТРОЙСТВО", "serial:УСТРОЙСТВО:СКОРОСТЬ",
      kTcpForm, kSignalkForm, kSignalkHostForm};
  return kForms;
}

}  // namespace sunrise
