#include "cli/almanac_options.h"

#include <charconv>

#include "cli/field_options.h"
#include "texts/texts.h"

namespace sunrise {

namespace {

// A number of digits with at most one full stop or comma among them.
std::optional<double> decimalNumber(std::string_view text) {
  std::string plain;
  bool separator = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      plain += c;
    } else if ((c == '.' || c == ',') && !separator) {
      separator = true;
      plain += '.';
    } else {
      return std::nullopt;
    }
  }
  if (plain.empty() || plain == ".") return std::nullopt;
  double value = 0.0;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (error != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
  return value;
}

// "ЧЧ:ММ" or "Ч:ММ" as minutes of the day.
std::optional<int> minutesOfDay(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon > 2 || text.size() != colon + 3) return std::nullopt;
  int hours = 0, minutes = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == colon) continue;
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    int& part = i < colon ? hours : minutes;
    part = part * 10 + (text[i] - '0');
  }
  if (hours > 23 || minutes > 59) return std::nullopt;
  return hours * 60 + minutes;
}

}  // namespace

std::optional<std::string> readAlmanacOptions(const AlmanacOptionTexts& texts, AlmanacOptions& options) {
  if (texts.at) {
    const std::optional<int> minutes = minutesOfDay(*texts.at);
    if (!minutes) return fill(Text::almanacAtNotTime, {quotedArgument(*texts.at)});
    options.momentMinutes = *minutes;
  }
  if (texts.bearing) {
    const std::optional<double> bearing = decimalNumber(*texts.bearing);
    if (!bearing || *bearing > 360.0)
      return fill(Text::almanacBearingNotDegrees, {quotedArgument(*texts.bearing)});
    options.observedBearing = *bearing;
  }
  if (texts.eyeHeight) {
    const std::optional<double> height = decimalNumber(*texts.eyeHeight);
    if (!height || *height > 100.0)
      return fill(Text::almanacEyeHeightNotMetres, {quotedArgument(*texts.eyeHeight)});
    options.eyeHeightMetres = *height;
  }
  return std::nullopt;
}

}  // namespace sunrise
