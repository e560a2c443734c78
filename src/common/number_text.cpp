/*
 * Turns a double into decimal text without consulting a locale. Non-finite values, zero and whole
 * numbers below 10^15 are settled first. std::to_chars rounds the rest in scientific form, which
 * is taken apart into sign, digits and exponent and laid out again with the caller's separator.
 * Text already in out is kept, since the result is only appended.
 */
#include "common/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace sunrise {

namespace {

constexpr int kSignificantDigits = 15;
constexpr int kLowestFixedExponent = -10;
constexpr int kHighestFixedExponent = 14;

}  // namespace

std::string numberText(double x, std::string_view decimalSeparator) {
  std::string out;
  appendNumberText(out, x, decimalSeparator);
  return out;
}

void appendNumberText(std::string& out, double x, std::string_view decimalSeparator) {
  if (!std::isfinite(x)) {
    out += "—";  // cannot come from the computation
    return;
  }
  if (x == 0.0) {
    out += '0';
    return;
  }
  // Whole numbers below 10^15 (hours, minutes, years) print as integers:
  // the same text as below, sooner.
  if (std::fabs(x) < 1e15 && x == std::trunc(x)) {
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(x));
    out.append(digits, ec == std::errc{} ? end : digits);
    return;
  }

  // Scientific form with 15 significant digits: "-d.dddddddddddddde+XX".
  char buffer[64];
  // One digit stands before the point, so a precision of 14 gives 15 significant digits.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, x,
                                       std::chars_format::scientific, kSignificantDigits - 1);
  if (ec != std::errc{}) {
    out += "—";
    return;
  }
  const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));

  const bool negative = text.front() == '-';
  const std::size_t ePos = text.find('e');
  // At most 15 digits.
  char digitBuffer[24];
  std::size_t digitCount = 0;
  for (char c : text.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0)))
    if (c != '.') digitBuffer[digitCount++] = c;
  int exponent = 0;
  const std::string_view expText = text.substr(ePos + 1);
  // from_chars accepts a minus but no plus, so the plus is skipped; otherwise the exponent would
  // stay 0.
  std::from_chars(expText.data() + (expText.front() == '+' ? 1 : 0),
                  expText.data() + expText.size(), exponent);

  while (digitCount > 1 && digitBuffer[digitCount - 1] == '0') --digitCount;
  const std::string_view digits(digitBuffer, digitCount);

  if (negative) out.push_back('-');
  const int count = static_cast<int>(digits.size());
  // The exponent is the one after rounding: 999999999999999.875 becomes 1.00000000000000e+15 and
  // so prints as 1E+15.
  if (exponent < kLowestFixedExponent || exponent > kHighestFixedExponent) {
    out.push_back(digits[0]);
    if (count > 1) {
      out.append(decimalSeparator);
      out.append(digits.substr(1));
    }
    out.append(exponent < 0 ? "E-" : "E+");
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) out.push_back('0');
    out.append(std::to_string(magnitude));
    return;
  }
  // With digits 125 and exponent -3, two zeros follow the separator: 0.00125.
  if (exponent < 0) {
    out.append("0");
    out.append(decimalSeparator);
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out.append(digits);
    return;
  }
  const int integerDigits = exponent + 1;
  // Rounding can leave no fraction: 100000000000000.25 gives the digit 1 with exponent 14, so 14
  // zeros restore its magnitude.
  if (count <= integerDigits) {
    out.append(digits);
    out.append(static_cast<std::size_t>(integerDigits - count), '0');
    return;
  }
  out.append(digits.substr(0, static_cast<std::size_t>(integerDigits)));
  out.append(decimalSeparator);
  out.append(digits.substr(static_cast<std::size_t>(integerDigits)));
}

std::string numberText(std::int16_t x) { return std::to_string(x); }

}  // namespace sunrise
