#include "common/numeric.h"

#include <cmath>

#include "common/constants.h"

namespace sunrise {

namespace {

// Powers of ten up to 10^15; each is exactly representable as a double.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

}  // namespace

double trunc(double x) { return std::trunc(x); }

double floor(double x) { return std::floor(x); }

double roundEven(double x, int n) {
  // nearbyint rounds in the current rounding mode, which is never changed
  // from round-to-nearest-even in this program.
  if (n <= 0) return std::nearbyint(x);
  const double scale = kPowersOfTen[n > 15 ? 15 : n];
  return std::nearbyint(x * scale) / scale;
}

std::optional<std::int16_t> toInt16(double x) {
  const double r = roundEven(x);
  if (!(r >= -32768.0 && r <= 32767.0)) return std::nullopt;
  return static_cast<std::int16_t>(r);
}

std::optional<double> ArcCosDeg(double x) {
  if (!(x > -1.0 && x < 1.0)) return std::nullopt;
  return (std::atan(-x / std::sqrt(-x * x + 1.0)) + 2.0 * std::atan(1.0)) / kDegree;
}

}  // namespace sunrise
