/*
 * Turns the option texts given into numbers in the caller's options, in the order time, bearing,
 * eye height, stopping at the first refused.
 */
#include "cli/almanac_options.h"

#include "cli/field_options.h"
#include "texts/texts.h"

namespace sunrise {

std::optional<std::string> readAlmanacOptions(const AlmanacOptionTexts& texts, AlmanacOptions& options) {
  if (texts.at) {
    const std::optional<int> minutes = readAlmanacMoment(*texts.at);
    if (!minutes) return fill(Text::almanacAtNotTime, {quotedArgument(*texts.at)});
    // Stored before the later texts are read, so a refused bearing still leaves the new moment in
    // options.
    options.momentMinutes = *minutes;
  }
  if (texts.bearing) {
    const std::optional<double> bearing = readAlmanacBearing(*texts.bearing);
    if (!bearing) return fill(Text::almanacBearingNotDegrees, {quotedArgument(*texts.bearing)});
    options.observedBearing = *bearing;
  }
  if (texts.eyeHeight) {
    const std::optional<double> height = readAlmanacEyeHeight(*texts.eyeHeight);
    if (!height) return fill(Text::almanacEyeHeightNotMetres, {quotedArgument(*texts.eyeHeight)});
    options.eyeHeightMetres = *height;
  }
  // No text given also ends here, with options unchanged.
  return std::nullopt;
}

}  // namespace sunrise
