#include "gps/gps_source.h"

#include <array>

#include "texts/texts.h"

namespace sunrise {

// A serial receiver is named by its COM port; gpsd is not there.
std::span<const std::string_view> gpsSourceForms() {
  static const std::array<std::string_view, 4> kRussian = {"udp", text(Text::udpPortForm, Language::russian),
                                                           "serial:COMn",
                                                           text(Text::serialComSpeedForm, Language::russian)};
  static const std::array<std::string_view, 4> kEnglish = {"udp", text(Text::udpPortForm, Language::english),
                                                           "serial:COMn",
                                                           text(Text::serialComSpeedForm, Language::english)};
  return language() == Language::english ? kEnglish : kRussian;
}

}  // namespace sunrise
