/*
 * Reads the almanac's own options from text and carries out the almanac command. The readers give
 * none for text they do not accept, leaving it to the caller to report it. A run passes the
 * window's fields through runPrelude first, and computes only from input accepted there. A refusal
 * at that step, or a date the calendar lacks, returns early with a message and without assigning
 * an almanac.
 */
#include "commands/almanac_command.h"

#include <charconv>
#include <cmath>

#include "texts/texts.h"

namespace sunrise {

namespace {

// The checks let a year divisible by four have 29 February; the Gregorian
// calendar of the ephemerides does not in 1900 or 2100.
std::string noSuchDateMessage(int year) {
  return fill(Text::almanacNoSuchDate, {std::to_string(year)});
}

// A number of digits with at most one full stop or comma among them.
std::optional<double> decimalNumber(std::string_view text) {
  // Rebuilt with a full stop, the only separator std::from_chars reads: "12,5" becomes "12.5".
  // Signs, spaces and exponents are refused.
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
  // Digits alone can still fail here, when the number is too large for a double.
  if (error != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
  return value;
}

// The limit itself is accepted. No lower bound is checked, as decimalNumber takes no minus sign.
std::optional<double> numberUpTo(std::string_view text, double limit) {
  const std::optional<double> value = decimalNumber(text);
  if (!value || *value > limit) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int> readAlmanacMoment(std::string_view text) {
  const std::size_t colon = text.find(':');
  // One or two digits before the colon and exactly two after: "7:05" passes, "7:5" does not.
  if (colon == std::string_view::npos || colon == 0 || colon > 2 || text.size() != colon + 3) return std::nullopt;
  int hours = 0, minutes = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == colon) continue;
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    int& part = i < colon ? hours : minutes;
    part = part * 10 + (text[i] - '0');
  }
  if (hours > 23 || minutes > 59) return std::nullopt;
  // Minutes since midnight, 0 to 1439: "7:05" gives 7 * 60 + 5 = 425.
  return hours * 60 + minutes;
}

std::optional<double> readAlmanacBearing(std::string_view text) { return numberUpTo(text, 360.0); }

std::optional<double> readAlmanacEyeHeight(std::string_view text) { return numberUpTo(text, 100.0); }

AlmanacRun runAlmanacCommand(const FieldTexts& fields, const AlmanacOptions& options) {
  AlmanacRun run;
  run.prelude = runPrelude(fields);
  if (!run.prelude.accepted()) {
    run.message = run.prelude.message;
    return run;
  }
  const ObserverInput& in = run.prelude.input;
  AlmanacRequest& r = run.request;
  // Rounded, not cut: 2023.9999 would otherwise become 2023.
  r.year = static_cast<int>(std::lround(in.year));
  r.month = in.month;
  r.day = in.day;
  r.place = {in.latitude, in.longitude};
  r.zoneOffsetHours = in.localTimeOffset;
  r.civilAltitude = in.twilightCorrection;
  r.momentMinutes = options.momentMinutes;
  r.eyeHeightMetres = options.eyeHeightMetres;
  r.observedBearing = options.observedBearing;
  const AlmanacOutcome outcome = computeAlmanac(r);
  if (!outcome.dateExists) {
    run.message = noSuchDateMessage(r.year);
    return run;
  }
  run.almanac = outcome.almanac;
  return run;
}

}  // namespace sunrise
