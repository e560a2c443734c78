#include "cli/almanac_options.h"

#include "cli/field_options.h"

namespace sunrise {

std::optional<std::string> readAlmanacOptions(const AlmanacOptionTexts& texts, AlmanacOptions& options) {
  if (texts.at) {
    const std::optional<int> minutes = readAlmanacMoment(*texts.at);
    if (!minutes) return "Параметр --at: " + quotedArgument(*texts.at) + " — не время зоны от 00:00 до 23:59 (ЧЧ:ММ).";
    options.momentMinutes = *minutes;
  }
  if (texts.bearing) {
    const std::optional<double> bearing = readAlmanacBearing(*texts.bearing);
    if (!bearing)
      return "Параметр --bearing: " + quotedArgument(*texts.bearing) + " — не пеленг в градусах от 0 до 360.";
    options.observedBearing = *bearing;
  }
  if (texts.eyeHeight) {
    const std::optional<double> height = readAlmanacEyeHeight(*texts.eyeHeight);
    if (!height)
      return "Параметр --eye-height: " + quotedArgument(*texts.eyeHeight) +
             " — не высота глаза в метрах от 0 до 100.";
    options.eyeHeightMetres = *height;
  }
  return std::nullopt;
}

}  // namespace sunrise
