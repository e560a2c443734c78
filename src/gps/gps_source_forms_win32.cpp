#include "gps/gps_source.h"

#include <array>

#include "gps/gps_texts.h"

namespace sunrise {

// A serial receiver is named by its COM port; gpsd is not there.
std::span<const std::string_view> gpsSourceForms() {
  static constexpr std::array<std::string_view, 7> kForms = {
      "udp", "udp:ПОРТ", "serial:COMn", "serial:COMn:СКОРОСТЬ", kTcpForm, kSignalkForm, kSignalkHostForm};
  return kForms;
}

}  // namespace sunrise
