#include "input/text_number.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

#include "common/numeric.h"

namespace sunrise {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A number split into its parts, ready for from_chars.
struct NumberParts {
  bool negative = false;
  std::string whole;     // digits before the point
  std::string fraction;  // digits after the point
  std::size_t end = 0;   // index just past the number in the scanned text
};

// Reads "-digits.digits" from the start of text; either digit run may be empty.
NumberParts scanNumber(std::string_view text) {
  NumberParts parts;
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    parts.negative = true;
    ++i;
  }
  while (i < text.size() && isDigit(text[i])) parts.whole.push_back(text[i++]);
  if (i < text.size() && text[i] == '.') {
    const std::size_t afterPoint = i + 1;
    std::size_t j = afterPoint;
    while (j < text.size() && isDigit(text[j])) parts.fraction.push_back(text[j++]);
    i = j;
  }
  parts.end = i;
  return parts;
}

// Value of the parts; nullopt when there are no digits or the value does not
// fit a double (a value below the smallest double becomes a signed zero).
std::optional<double> partsValue(const NumberParts& parts) {
  if (parts.whole.empty() && parts.fraction.empty()) return std::nullopt;
  std::string normal;
  if (parts.negative) normal.push_back('-');
  normal += parts.whole.empty() ? "0" : parts.whole;
  if (!parts.fraction.empty()) {
    normal.push_back('.');
    normal += parts.fraction;
  }
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
  (void)ptr;
  if (ec == std::errc::result_out_of_range) {
    const bool tiny = parts.whole.find_first_not_of('0') == std::string::npos;
    if (!tiny) return std::nullopt;
    return parts.negative ? -0.0 : 0.0;
  }
  if (ec != std::errc{}) return std::nullopt;
  return value;
}

}  // namespace

double leadingValue(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (char c : text)
    if (!isBlank(c)) compact.push_back(c);
  const NumberParts parts = scanNumber(compact);
  if (parts.whole.empty() && parts.fraction.empty()) return 0.0;
  if (const auto value = partsValue(parts)) return *value;
  return parts.negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
}

std::optional<double> textToDouble(std::string_view text) {
  const NumberParts parts = scanNumber(text);
  if (parts.end != text.size()) return std::nullopt;
  return partsValue(parts);
}

std::optional<std::int16_t> textToInt16(std::string_view text) {
  const auto value = textToDouble(text);
  if (!value) return std::nullopt;
  return toInt16(*value);
}

}  // namespace sunrise
