#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Conversions from a field's text to a number. The decimal point is always
// "."; the C locale is never consulted.
namespace sunrise {

// Value of the number at the start of the text. Blanks (spaces and tabs)
// anywhere in the text are ignored; then an optional minus sign, digits,
// optionally a decimal point and more digits; the number ends at the first
// character that cannot continue it. No leading number gives 0. Never fails;
// a number too large for a double gives plus or minus infinity.
double leadingValue(std::string_view text);

// Conversion of the whole text: an optional leading minus, digits, and an
// optional decimal point with more digits. Empty or non-numeric text, or a
// value too large for a double, has no result.
std::optional<double> textToDouble(std::string_view text);

// textToDouble rounded as toInt16 rounds (ties to even); no result when the
// text has none or the value lies outside -32768..32767.
std::optional<std::int16_t> textToInt16(std::string_view text);

}  // namespace sunrise
