#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sunrise {

// General text form of a double, as the window shows numbers: at most 15
// significant digits, trailing zeros after the separator dropped, no
// separator for whole numbers, "-" before negative values, "0" before the
// separator below 1, no thousands separator. Negative zero is "0". The
// decimal separator is the caller's (the user's regional setting); the C
// locale is never consulted. Magnitudes of 10^15 and more, or below 10^-10,
// which the program's figures never reach, get an exponent ("1,5E+15").
std::string numberText(double x, std::string_view decimalSeparator);

// The same text appended to out.
void appendNumberText(std::string& out, double x, std::string_view decimalSeparator);

// A 16-bit integer as plain decimal digits.
std::string numberText(std::int16_t x);

}  // namespace sunrise
