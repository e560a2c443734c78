#include "solar/azimuth_search.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "common/constants.h"
#include "common/numeric.h"

namespace sunrise {

namespace {

// The test both searches apply to a visited A. The fast search must use the
// very same expression, or its answer could differ in the last bit of a
// cosine from the one the literal search would give.
double searchCosine(double a) { return std::cos(a * kDegree); }

// How far on either side of the last A at or below 0 the largest cosine is
// looked for. The A nearest 0 is that one or the next, and the cosines a
// step or more further out are smaller by about 1.5e-10, far more than any
// rounding of the cosine.
constexpr std::size_t kPeakWindow = 2;

// The part of the visited A values on which the cosine rises: from -180 up
// to the A whose cosine is the largest of the whole run (the first such A).
// There the cosine never falls (the tests check this over the whole run with
// the cosine in use), so once cos(A k) >= x holds it holds up to the peak,
// and the first A that passes is where it starts to hold. No cosine after
// the peak exceeds the peak's, so an x above it is met nowhere.
struct RisingRun {
  std::vector<double> a;      // a[0] = -180, ..., a[peak]
  std::vector<double> cosine; // searchCosine(a[i]), the values the literal search tests
  double firstCosine = 0.0;   // searchCosine(a[0])
  double peakCosine = 0.0;    // searchCosine(a[peak])
  double pastEnd = 0.0;       // the first A of the run above 180
};

RisingRun buildRisingRun() {
  const double end = kAzimuthEnd;
  const double step = kAzimuthStep;
  RisingRun run;
  run.a.reserve(static_cast<std::size_t>((0.0 - kAzimuthStart) / step) + 2 * kPeakWindow + 2);

  // The same additions as the literal search, kept up to a few steps past 0.
  double a = kAzimuthStart;
  while (a <= end && a <= 0.0) {
    run.a.push_back(a);
    a = step + a;
  }
  const std::size_t lastNonPositive = run.a.size() - 1;
  for (std::size_t j = 0; j < kPeakWindow && a <= end; ++j) {
    run.a.push_back(a);
    a = step + a;
  }
  while (a <= end) a = step + a;
  run.pastEnd = a;

  // The peak: the first of the largest cosines near 0.
  std::size_t peak = lastNonPositive >= kPeakWindow ? lastNonPositive - kPeakWindow : 0;
  double peakCosine = searchCosine(run.a[peak]);
  for (std::size_t i = peak + 1; i < run.a.size(); ++i) {
    const double cosine = searchCosine(run.a[i]);
    if (cosine > peakCosine) {
      peak = i;
      peakCosine = cosine;
    }
  }
  run.a.resize(peak + 1);
  run.a.shrink_to_fit();
  run.cosine.reserve(run.a.size());
  for (double value : run.a) run.cosine.push_back(searchCosine(value));
  run.firstCosine = run.cosine.front();
  run.peakCosine = peakCosine;
  return run;
}

const RisingRun& risingRun() {
  static const RisingRun run = buildRisingRun();
  return run;
}

// Arc cosine in radians to within 2e-8 (Abramowitz and Stegun, 4.4.46),
// about a thousandth of a search step: enough for a first guess, and
// cheaper than the library's exact one.
double roughArcCos(double x) {
  const double u = std::fabs(x);
  // The polynomial in Estrin's form: its terms are independent, so the
  // guess is ready sooner than with Horner's chain of steps.
  const double u2 = u * u;
  const double u4 = u2 * u2;
  const double polynomial = ((1.5707963050 - 0.2145988016 * u) + (0.0889789874 - 0.0501743046 * u) * u2) +
                            ((0.0308918810 - 0.0170881256 * u) + (0.0066700901 - 0.0012624911 * u) * u2) * u4;
  const double angle = std::sqrt(1.0 - u) * polynomial;
  return x < 0.0 ? 3.14159265358979 - angle : angle;
}

}  // namespace

double azimuthSearchLiteral(double x) {
  const double end = kAzimuthEnd;
  const double step = kAzimuthStep;
  double a = kAzimuthStart;
  while (a <= end) {
    if (searchCosine(a) >= x) break;
    a = step + a;
  }
  return a;
}

SUNRISE_ROUNDING_CLONES
double azimuthSearchFast(double x) {
  const RisingRun& run = risingRun();
  const std::vector<double>& a = run.a;
  if (x <= run.firstCosine) return a.front();
  // Above the peak nothing is ever met; NaN meets nothing either.
  if (!(x <= run.peakCosine)) return run.pastEnd;

  // Now the first A that passes lies in a[1..peak]. First guess: the step
  // at or just after the A whose exact cosine is x, -acos(x) in degrees. It
  // only decides where the walk starts, not where it ends, so an arc cosine
  // good to a fraction of a step does.
  const std::size_t peak = a.size() - 1;
  constexpr double kStepsPerRadian = 1.0 / (kDegree * kAzimuthStep);
  constexpr double kStepsFromStartToZero = (0.0 - kAzimuthStart) / kAzimuthStep;
  const double position = std::ceil(kStepsFromStartToZero - roughArcCos(x) * kStepsPerRadian);
  std::size_t i = peak;
  if (!(position >= 1.0)) {
    i = 1;
  } else if (position < static_cast<double>(peak)) {
    i = static_cast<std::size_t>(position);
  }

  // Walk to the first A that passes, whose predecessor does not, on the
  // cosines the literal search would compute.
  const std::vector<double>& cosine = run.cosine;
  const auto passes = [&](std::size_t j) { return cosine[j] >= x; };
  if (passes(i)) {
    while (i > 0 && passes(i - 1)) --i;
  } else {
    while (i < peak && !passes(++i)) {
    }
  }
  return a[i];
}

}  // namespace sunrise
