#include "gps/gps_source.h"

#include <array>

namespace sunrise {

std::span<const std::string_view> gpsSourceForms() {
  static constexpr std::array<std::string_view, 6> kForms = {
      "gpsd", "gpsd:УЗЕЛ:ПОРТ", "udp", "udp:ПОРТ", "serial:УСТРОЙСТВО", "serial:УСТРОЙСТВО:СКОРОСТЬ"};
  return kForms;
}

}  // namespace sunrise
