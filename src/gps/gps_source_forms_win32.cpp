/*
 * Lists the source forms shown to users on Windows, without gpsd and with COM ports, in the
 * current language.
 */
#include "gps/gps_source.h"

#include <array>

#include "texts/texts.h"

namespace sunrise {

// A serial receiver is named by its COM port; gpsd is not there.
std::span<const std::string_view> gpsSourceForms() {
  // The span points into these static arrays, so they must outlive the call. The size must match
  // the entries: a larger one would add empty forms at the end.
  static const std::array<std::string_view, 7> kRussian = {
      "udp", text(Text::udpPortForm, Language::russian), "serial:COMn", text(Text::serialComSpeedForm, Language::russian),
      text(Text::tcpHostPortForm, Language::russian), "signalk", text(Text::signalkHostPortForm, Language::russian)};
  static const std::array<std::string_view, 7> kEnglish = {
      "udp", text(Text::udpPortForm, Language::english), "serial:COMn", text(Text::serialComSpeedForm, Language::english),
      text(Text::tcpHostPortForm, Language::english), "signalk", text(Text::signalkHostPortForm, Language::english)};
  return language() == Language::english ? kEnglish : kRussian;
}

}  // namespace sunrise
