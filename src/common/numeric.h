#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

// Numeric helpers shared by every part of the program. All work on IEEE
// doubles; "16-bit" integers are signed 16-bit. They are inline: the daily
// computation runs them a few dozen times, and where it is compiled for
// processors with SSE4.1 each becomes one rounding instruction.

// Marks a function to be compiled for the x86-64 baseline, for processors
// with SSE4.1, whose rounding instruction does trunc, floor and nearbyint
// in one step (the same bits as the library), and for those with AVX,
// whose three-operand forms of the same instructions spare the copies
// between registers; the program picks the version when it loads. Every
// operation is the same IEEE one in each (contraction stays off), so the
// bits are too. GCC only (clang takes no templates here); the sanitizer
// build keeps the baseline, so that the tests run it as well as the
// version this processor takes. Not on Windows: the choice at load time
// needs ifunc, which Windows executables do not have.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SSE4_1__) && \
    !defined(__SANITIZE_ADDRESS__) && !defined(_WIN32)
#define SUNRISE_ROUNDING_CLONES __attribute__((target_clones("avx", "sse4.1", "default")))
#else
#define SUNRISE_ROUNDING_CLONES
#endif

namespace sunrise {

// Integral part of x, toward zero.
inline double trunc(double x) { return std::trunc(x); }

// Largest whole number not above x.
inline double floor(double x) { return std::floor(x); }

// x * 10^n rounded to the nearest whole number, ties to the even one, then
// divided by 10^n. n runs from 0 to 15. The rounding is nearbyint's in the
// round-to-nearest mode that the program never leaves.
inline double roundEven(double x, int n = 0) {
  constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (n <= 0) return std::nearbyint(x);
  const double scale = kPowersOfTen[n > 15 ? 15 : n];
  return std::nearbyint(x * scale) / scale;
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
