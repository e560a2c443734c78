#include "solar/azimuth_search.h"

#include <array>
#include <cmath>
#include <cstddef>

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

// Every kGap-th visited A is kept; any other is the kept one before it plus
// the steps after it, added as the literal search adds them. A kept A is
// thus at most kGap - 1 additions away from any visited one.
constexpr std::size_t kGap = 16;

// The visited A values up to a few steps past the last at or below 0, the
// whole rising part of the cosine with room to spare: 180,003 values.
constexpr std::size_t kVisitedToPeak = [] {
  std::size_t count = 0;
  double a = kAzimuthStart;
  while (a <= kAzimuthEnd && a <= 0.0) {
    ++count;
    a = kAzimuthStep + a;
  }
  return count + kPeakWindow;
}();

// The kept A values, the number of the last one at or below 0 and the first
// A of the run above 180: the same repeated additions as the literal search,
// made by the compiler. IEEE addition rounds the same at compile time and at
// run time, so these are the very values the search visits.
struct VisitedRun {
  std::array<double, (kVisitedToPeak + kGap - 1) / kGap> kept{};
  std::size_t lastNonPositive = 0;
  double pastEnd = 0.0;
};

constexpr VisitedRun kVisited = [] {
  VisitedRun run;
  double a = kAzimuthStart;
  std::size_t i = 0;
  for (; i < kVisitedToPeak; ++i) {
    if (i % kGap == 0) run.kept[i / kGap] = a;
    if (a <= 0.0) run.lastNonPositive = i;
    a = kAzimuthStep + a;
  }
  return run;
}();

// The first A above 180, from the last kept one on (a loop of its own, so
// that no loop the compiler runs is longer than half the search).
constexpr double kPastEnd = [] {
  double a = kVisited.kept.back();
  while (a <= kAzimuthEnd) a = kAzimuthStep + a;
  return a;
}();

// The i-th visited A.
double visitedA(std::size_t i) {
  double a = kVisited.kept[i / kGap];
  for (std::size_t k = i % kGap; k > 0; --k) a = kAzimuthStep + a;
  return a;
}

// The part of the visited A values on which the cosine rises: from -180 up
// to the A whose cosine is the largest of the whole run (the first such A).
// There the cosine never falls (the tests check this over the whole run with
// the cosine in use), so once cos(A k) >= x holds it holds up to the peak,
// and the first A that passes is where it starts to hold. No cosine after
// the peak exceeds the peak's, so an x above it is met nowhere. Five
// cosines near 0 and the one at -180, evaluated once.
struct RisingRun {
  std::size_t peak = 0;      // the number of the peak's A
  double firstCosine = 0.0;  // searchCosine(-180)
  double peakCosine = 0.0;   // searchCosine at the peak
};

RisingRun findRisingRun() {
  RisingRun run;
  const std::size_t last = kVisited.lastNonPositive;
  run.peak = last >= kPeakWindow ? last - kPeakWindow : 0;
  run.peakCosine = searchCosine(visitedA(run.peak));
  for (std::size_t i = run.peak + 1; i <= last + kPeakWindow && i < kVisitedToPeak; ++i) {
    const double cosine = searchCosine(visitedA(i));
    if (cosine > run.peakCosine) {
      run.peak = i;
      run.peakCosine = cosine;
    }
  }
  run.firstCosine = searchCosine(kAzimuthStart);
  return run;
}

const RisingRun& risingRun() {
  static const RisingRun run = findRisingRun();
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

// Where the walk of the fast search starts for an x within the rising run
// (firstCosine < x <= peakCosine): the number of the A at or just after
// the one whose exact cosine is x, -acos(x) in degrees, from a first
// guess. It only decides where the walk starts, not where it ends, so an
// arc cosine good to a fraction of a step does. At least 1, at most the
// peak's number.
[[gnu::always_inline]] inline std::size_t walkStart(double x, std::size_t peak) {
  constexpr double kStepsPerRadian = 1.0 / (kDegree * kAzimuthStep);
  constexpr double kStepsFromStartToZero = (0.0 - kAzimuthStart) / kAzimuthStep;
  const double position = std::ceil(kStepsFromStartToZero - roughArcCos(x) * kStepsPerRadian);
  if (!(position >= 1.0)) return 1;
  if (position < static_cast<double>(peak)) return static_cast<std::size_t>(position);
  return peak;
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
  if (x <= run.firstCosine) return kAzimuthStart;
  // Above the peak nothing is ever met; NaN meets nothing either.
  if (!(x <= run.peakCosine)) return kPastEnd;

  // Now the first A that passes is one of numbers 1 to peak.
  const std::size_t peak = run.peak;
  std::size_t i = walkStart(x, peak);

  // Walk to the first A that passes, whose predecessor does not, on the
  // cosines the literal search computes: the guess's and its
  // predecessor's (independent of each other, so evaluated together), and
  // seldom one more. The guess is its predecessor plus a step, as in the run.
  double before = visitedA(i - 1);
  double a = kAzimuthStep + before;
  const bool passes = searchCosine(a) >= x;
  const bool beforePasses = searchCosine(before) >= x;
  if (passes) {
    if (!beforePasses) return a;
    --i;
    a = before;
    while (i > 0) {
      before = visitedA(i - 1);
      if (!(searchCosine(before) >= x)) break;
      --i;
      a = before;
    }
    return a;
  }
  while (i < peak) {
    ++i;
    a = kAzimuthStep + a;
    if (searchCosine(a) >= x) break;
  }
  return a;
}

SUNRISE_ROUNDING_CLONES
void azimuthSearchesFast(std::span<const double> xs, std::span<double> as) {
  constexpr std::size_t kAtOnce = 64;
  const RisingRun& run = risingRun();
  for (std::size_t done = 0; done < xs.size(); done += kAtOnce) {
    const std::size_t n = xs.size() - done < kAtOnce ? xs.size() - done : kAtOnce;
    const double* x = xs.data() + done;
    double* a = as.data() + done;
    // The guesses and their predecessors of the x within the rising run;
    // any other x is searched alone.
    double guess[kAtOnce], before[kAtOnce];
    bool within[kAtOnce];
    for (std::size_t i = 0; i < n; ++i) {
      within[i] = x[i] > run.firstCosine && x[i] <= run.peakCosine;
      before[i] = within[i] ? visitedA(walkStart(x[i], run.peak) - 1) : kAzimuthStart;
      guess[i] = kAzimuthStep + before[i];
    }
    double guessCosine[kAtOnce], beforeCosine[kAtOnce];
    for (std::size_t i = 0; i < n; ++i) {
      guessCosine[i] = within[i] ? searchCosine(guess[i]) : 0.0;
      beforeCosine[i] = within[i] ? searchCosine(before[i]) : 0.0;
    }
    // Where the guess passes and its predecessor does not, the guess is
    // the answer; elsewhere the walk goes on alone.
    for (std::size_t i = 0; i < n; ++i)
      a[i] = within[i] && guessCosine[i] >= x[i] && !(beforeCosine[i] >= x[i]) ? guess[i] : azimuthSearchFast(x[i]);
  }
}

}  // namespace sunrise
