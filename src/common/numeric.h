#pragma once

#include <cstdint>
#include <optional>

// Numeric helpers shared by every part of the program. All work on IEEE
// doubles; "16-bit" integers are signed 16-bit.
namespace sunrise {

// Integral part of x, toward zero.
double trunc(double x);

// Largest whole number not above x.
double floor(double x);

// x * 10^n rounded to the nearest whole number, ties to the even one, then
// divided by 10^n. n runs from 0 to 15.
double roundEven(double x, int n = 0);

// roundEven(x) as a signed 16-bit integer; no value outside -32768..32767
// (and for NaN).
std::optional<std::int16_t> toInt16(double x);

// Arc cosine in degrees through the arc tangent:
// (atan(-x / sqrt(-x*x + 1)) + 2*atan(1)) / kDegree, for -1 < x < 1.
// Any other x (including +-1 and NaN) has no value.
std::optional<double> ArcCosDeg(double x);

}  // namespace sunrise
