/*
 * Gives an arc cosine in degrees; the negated range test also turns away NaN.
 */
#include "common/numeric.h"

#include <cmath>

#include "common/constants.h"

namespace sunrise {

std::optional<double> ArcCosDeg(double x) {
  if (!(x > -1.0 && x < 1.0)) return std::nullopt;
  return (std::atan(-x / std::sqrt(-x * x + 1.0)) + 2.0 * std::atan(1.0)) / kDegree;
}

}  // namespace sunrise
