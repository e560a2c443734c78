/*
 * Lists the source forms shown to users where gpsd and device paths are available, in Russian or
 * English by the current language.
 */
#include "gps/gps_source.h"

#include <array>

#include "texts/texts.h"

namespace sunrise {

std::span<const std::string_view> gpsSourceForms() {
  // Static, because the returned span only points into the array. Each table names its language
  // explicitly, so a later change of language() takes effect on the next call.
  static const std::array<std::string_view, 9> kRussian = {
      "gpsd", text(Text::gpsdHostPortForm, Language::russian), "udp", text(Text::udpPortForm, Language::russian),
      text(Text::serialDeviceForm, Language::russian), text(Text::serialDeviceSpeedForm, Language::russian),
      text(Text::tcpHostPortForm, Language::russian), "signalk", text(Text::signalkHostPortForm, Language::russian)};
  static const std::array<std::string_view, 9> kEnglish = {
      "gpsd", text(Text::gpsdHostPortForm, Language::english), "udp", text(Text::udpPortForm, Language::english),
      text(Text::serialDeviceForm, Language::english), text(Text::serialDeviceSpeedForm, Language::english),
      text(Text::tcpHostPortForm, Language::english), "signalk", text(Text::signalkHostPortForm, Language::english)};
  return language() == Language::english ? kEnglish : kRussian;
}

}  // namespace sunrise
