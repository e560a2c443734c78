#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

// Numeric helpers shared by every part of the program. All work on IEEE
// doubles; "16-bit" integers are signed 16-bit.
//
// trunc, floor and roundEven run a dozen times in every daily computation,
// so they are written inline without calls into the maths library. Each
// gives the same bits as std::trunc, std::floor and std::nearbyint (in the
// round-to-nearest mode the program never leaves), the sign of zero
// included; the tests check this.
namespace sunrise {

namespace detail {

// 2^52: from here on every double is a whole number.
inline constexpr double kTwoTo52 = 4503599627370496.0;

}  // namespace detail

// Integral part of x, toward zero.
inline double trunc(double x) {
  if (!(std::fabs(x) < detail::kTwoTo52)) return x;  // whole already, or NaN
  return std::copysign(static_cast<double>(static_cast<std::int64_t>(x)), x);
}

// Largest whole number not above x.
inline double floor(double x) {
  const double t = trunc(x);
  return t > x ? t - 1.0 : t;
}

// x * 10^n rounded to the nearest whole number, ties to the even one, then
// divided by 10^n. n runs from 0 to 15.
inline double roundEven(double x, int n = 0) {
  constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const double scale = kPowersOfTen[n <= 0 ? 0 : (n > 15 ? 15 : n)];
  const double y = n <= 0 ? x : x * scale;
  double r = y;
  if (std::fabs(y) < detail::kTwoTo52) {
    // Adding 2^52 leaves no bits for a fraction, so the addition itself
    // rounds to the nearest whole number, ties to even.
    const double magnitude = (std::fabs(y) + detail::kTwoTo52) - detail::kTwoTo52;
    r = std::copysign(magnitude, y);
  }
  return n <= 0 ? r : r / scale;
}

// roundEven(x) as a signed 16-bit integer; no value outside -32768..32767
// (and for NaN).
inline std::optional<std::int16_t> toInt16(double x) {
  const double r = roundEven(x);
  if (!(r >= -32768.0 && r <= 32767.0)) return std::nullopt;
  return static_cast<std::int16_t>(r);
}

// Arc cosine in degrees through the arc tangent:
// (atan(-x / sqrt(-x*x + 1)) + 2*atan(1)) / kDegree, for -1 < x < 1.
// Any other x (including +-1 and NaN) has no value.
std::optional<double> ArcCosDeg(double x);

}  // namespace sunrise
