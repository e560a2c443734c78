#include "almanac/crossings.h"

#include <cmath>
#include <cstddef>

namespace sunrise {

namespace {

constexpr double kTimeTolerance = 1.0 / 3600.0 / 4.0;  // a quarter of a second, in hours

// The extremum of f in [a, b], where the samples say f turns: golden-section
// search for a maximum (sign +1) or a minimum (sign -1).
Sample turningPoint(const TimeFunction& f, double a, double b, double sign) {
  constexpr double kRatio = 0.6180339887498949;
  double x1 = b - kRatio * (b - a), x2 = a + kRatio * (b - a);
  double f1 = sign * f(x1), f2 = sign * f(x2);
  // To some twenty seconds: near its top an altitude changes by a few arc
  // seconds in that time.
  while (b - a > kTimeTolerance * 80.0) {
    if (f1 > f2) {
      b = x2;
      x2 = x1;
      f2 = f1;
      x1 = b - kRatio * (b - a);
      f1 = sign * f(x1);
    } else {
      a = x1;
      x1 = x2;
      f1 = f2;
      x2 = a + kRatio * (b - a);
      f2 = sign * f(x2);
    }
  }
  return f1 > f2 ? Sample{x1, sign * f1} : Sample{x2, sign * f2};
}

// The root of g between a and b, where g changes sign: the Illinois form of
// regula falsi, which keeps the bracket and converges superlinearly.
double rootBetween(const TimeFunction& g, Sample a, Sample b) {
  int side = 0;
  for (int i = 0; i < 60 && b.t - a.t > kTimeTolerance; ++i) {
    const double t = (a.t * b.value - b.t * a.value) / (b.value - a.value);
    const double v = g(t);
    if ((v > 0.0) == (b.value > 0.0)) {
      b = {t, v};
      if (side == -1) a.value /= 2.0;
      side = -1;
    } else {
      a = {t, v};
      if (side == 1) b.value /= 2.0;
      side = 1;
    }
    if (v == 0.0) return t;
  }
  return (a.t * b.value - b.t * a.value) / (b.value - a.value);
}

}  // namespace

std::vector<Sample> monotoneSamples(const TimeFunction& f, double from, double to, double step) {
  const int n = std::max(1, static_cast<int>(std::ceil((to - from) / step)));
  const double h = (to - from) / n;
  std::vector<Sample> raw;
  raw.reserve(static_cast<std::size_t>(n) + 3);
  for (int k = -1; k <= n + 1; ++k) raw.push_back({from + k * h, f(from + k * h)});
  std::vector<Sample> out;
  out.reserve(raw.size());
  out.push_back(raw.front());
  for (std::size_t k = 1; k + 1 < raw.size(); ++k) {
    const double before = raw[k].value - raw[k - 1].value;
    const double after = raw[k + 1].value - raw[k].value;
    // A rise then a fall (or the reverse); a step with no change at the
    // top, as two samples at the same height either side of a peak, counts.
    if ((before > 0.0 && after <= 0.0) || (before < 0.0 && after >= 0.0)) {
      const Sample turn = turningPoint(f, raw[k - 1].t, raw[k + 1].t, before > 0.0 ? 1.0 : -1.0);
      if (turn.t > out.back().t) {
        out.push_back(turn);
        continue;
      }
    }
    out.push_back(raw[k]);
  }
  out.push_back(raw.back());
  return out;
}

std::vector<Crossing> crossingsOf(const TimeFunction& f, const std::vector<Sample>& samples, double level,
                                  double from, double to) {
  std::vector<Crossing> found;
  const TimeFunction g = [&](double t) { return f(t) - level; };
  for (std::size_t k = 0; k + 1 < samples.size(); ++k) {
    const Sample a{samples[k].t, samples[k].value - level};
    const Sample b{samples[k + 1].t, samples[k + 1].value - level};
    if ((a.value > 0.0) == (b.value > 0.0)) continue;
    const double t = rootBetween(g, a, b);
    if (t >= from && t <= to) found.push_back({t, b.value > a.value ? 1 : -1});
  }
  return found;
}

std::optional<double> firstCrossing(const std::vector<Crossing>& crossings, int direction) {
  for (const Crossing& c : crossings)
    if (c.direction == direction) return c.t;
  return std::nullopt;
}

std::optional<double> lastCrossing(const std::vector<Crossing>& crossings, int direction) {
  for (auto it = crossings.rbegin(); it != crossings.rend(); ++it)
    if (it->direction == direction) return it->t;
  return std::nullopt;
}

std::optional<double> firstZeroUpward(const TimeFunction& angle, double from, double to, double step) {
  const int n = std::max(1, static_cast<int>(std::ceil((to - from) / step)));
  const double h = (to - from) / n;
  Sample a{from, angle(from)};
  for (int k = 1; k <= n; ++k) {
    const Sample b{from + k * h, angle(from + k * h)};
    constexpr double kQuarter = 1.5707963267948966;
    if (a.value <= 0.0 && b.value > 0.0 && a.value > -kQuarter && b.value < kQuarter) {
      if (a.value == 0.0) return a.t;
      return rootBetween(angle, a, b);
    }
    a = b;
  }
  return std::nullopt;
}

}  // namespace sunrise
