#include "gps/gps_source.h"

#include <array>

namespace sunrise {

// A serial receiver is named by its COM port; gpsd is not there.
std::span<const std::string_view> gpsSourceForms() {
  static constexpr std::array<std::string_view, 4> kForms = {"udp", "udp:ПОРТ", "serial:COMn",
                                                             "serial:COMn:СКОРОСТЬ"};
  return kForms;
}

}  // namespace sunrise
