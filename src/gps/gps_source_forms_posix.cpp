#include "gps/gps_source.h"

#include <array>

#include "texts/texts.h"

namespace sunrise {

std::span<const std::string_view> gpsSourceForms() {
  static const std::array<std::string_view, 6> kRussian = {
      "gpsd", text(Text::gpsdHostPortForm, Language::russian), "udp", text(Text::udpPortForm, Language::russian),
      text(Text::serialDeviceForm, Language::russian), text(Text::serialDeviceSpeedForm, Language::russian)};
  static const std::array<std::string_view, 6> kEnglish = {
      "gpsd", text(Text::gpsdHostPortForm, Language::english), "udp", text(Text::udpPortForm, Language::english),
      text(Text::serialDeviceForm, Language::english), text(Text::serialDeviceSpeedForm, Language::english)};
  return language() == Language::english ? kEnglish : kRussian;
}

}  // namespace sunrise
