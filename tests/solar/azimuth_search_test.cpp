#include "solar/azimuth_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

#include "common/constants.h"
#include "solar/event_times.h"

namespace sunrise {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Every A the literal search visits, with its cosine, and the A it stops at
// when none passes. Built once for the whole file: one pass of the literal
// loop's arithmetic.
struct VisitedRun {
  std::vector<double> a;
  std::vector<double> cosine;
  double pastEnd = 0.0;
  std::size_t peak = 0;             // first index of the largest cosine
  std::size_t lastNonPositive = 0;  // last index with A <= 0
};

const VisitedRun& visitedRun() {
  static const VisitedRun run = [] {
    VisitedRun r;
    double a = kAzimuthStart;
    while (a <= kAzimuthEnd) {
      if (a <= 0.0) r.lastNonPositive = r.a.size();
      r.a.push_back(a);
      r.cosine.push_back(std::cos(a * kDegree));
      a = kAzimuthStep + a;
    }
    r.pastEnd = a;
    r.peak = static_cast<std::size_t>(std::max_element(r.cosine.begin(), r.cosine.end()) - r.cosine.begin());
    return r;
  }();
  return run;
}

// What the literal search returns for each x, from one sweep over the run:
// the first index that passes cannot move back as x grows, so the xs are
// taken in ascending order and the sweep only goes forward.
std::vector<double> literalBySweep(const std::vector<double>& xs) {
  const VisitedRun& run = visitedRun();
  std::vector<std::size_t> order(xs.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t l, std::size_t r) { return xs[l] < xs[r]; });
  std::vector<double> result(xs.size(), run.pastEnd);  // NaN passes nowhere
  std::size_t j = 0;
  for (const std::size_t k : order) {
    if (std::isnan(xs[k])) continue;
    while (j < run.a.size() && !(run.cosine[j] >= xs[k])) ++j;
    if (j < run.a.size()) result[k] = run.a[j];
  }
  return result;
}

std::uint64_t bitsOf(double v) { return std::bit_cast<std::uint64_t>(v); }

// Runs the fast search on every x, one at a time and all of them at once,
// and counts the answers whose bits differ from the expected ones,
// reporting the first few.
std::size_t disagreements(const std::vector<double>& xs, const std::vector<double>& expected) {
  std::vector<double> together(xs.size());
  azimuthSearchesFast(xs, together);
  std::size_t count = 0;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const double fast = azimuthSearchFast(xs[i]);
    if (bitsOf(fast) == bitsOf(expected[i]) && bitsOf(together[i]) == bitsOf(expected[i])) continue;
    if (++count <= 5) {
      ADD_FAILURE() << "x = " << std::hexfloat << xs[i] << ": fast " << fast << ", together " << together[i]
                    << ", literal " << expected[i];
    }
  }
  return count;
}

TEST(AzimuthSearchRun, CosineRisesUpToItsPeakNearZero) {
  // The fast search takes the first A that passes on the rising part as the
  // answer, and looks for the peak only a couple of steps either side of 0.
  const VisitedRun& run = visitedRun();
  ASSERT_EQ(run.a.size(), 360'000u);
  EXPECT_LE(run.a.back(), kAzimuthEnd);
  EXPECT_GT(run.pastEnd, kAzimuthEnd);

  EXPECT_GE(run.peak + 2, run.lastNonPositive);
  EXPECT_LE(run.peak, run.lastNonPositive + 2);

  std::size_t falls = 0;
  for (std::size_t i = 0; i < run.peak; ++i) {
    if (run.cosine[i + 1] < run.cosine[i] && ++falls <= 5) {
      ADD_FAILURE() << "cosine falls from step " << i << " to the next";
    }
  }
  EXPECT_EQ(falls, 0u);
}

TEST(AzimuthSearchRun, SweepMatchesTheLiteralSearch) {
  // The sweep stands in for the literal search in the dense comparisons; a
  // spread of direct calls keeps it honest.
  const VisitedRun& run = visitedRun();
  std::vector<double> xs;
  for (std::size_t i = 0; i <= run.peak; i += 9973) {
    xs.push_back(run.cosine[i]);
    xs.push_back(std::nextafter(run.cosine[i], kInf));
  }
  xs.push_back(run.cosine[run.peak]);
  xs.push_back(std::nextafter(run.cosine[run.peak], kInf));
  const std::vector<double> swept = literalBySweep(xs);
  for (std::size_t i = 0; i < xs.size(); ++i) {
    EXPECT_EQ(bitsOf(azimuthSearchLiteral(xs[i])), bitsOf(swept[i])) << std::hexfloat << xs[i];
  }
}

TEST(AzimuthSearchFast, MatchesLiteralOnEitherSideOfEveryStep) {
  // Every cosine of the rising part, and its neighbours one unit in the last
  // place below and above: a guess or walk off by a single step shows here.
  const VisitedRun& run = visitedRun();
  std::vector<double> xs;
  for (std::size_t i = 0; i <= run.peak; ++i) {
    xs.push_back(std::nextafter(run.cosine[i], -kInf));
    xs.push_back(run.cosine[i]);
    xs.push_back(std::nextafter(run.cosine[i], kInf));
  }
  EXPECT_EQ(disagreements(xs, literalBySweep(xs)), 0u);
}

TEST(AzimuthSearchFast, MatchesLiteralOverTheYearsDeclinations) {
  const double latitudes[] = {0.0, 30.0, 55.75, 66.5, 80.0, -45.0, 89.99};
  std::vector<double> declinations;
  for (int n = -2345; n <= 2345; ++n) declinations.push_back(n / 100.0);

  std::vector<double> xs;
  for (const double latitude : latitudes) {
    for (const double declination : declinations) {
      xs.push_back(std::sin(declination * kDegree) * (1.0 / std::cos(latitude * kDegree)));
    }
  }
  EXPECT_EQ(disagreements(xs, literalBySweep(xs)), 0u);

  // And the whole azimuth against the literal search, directly, on a
  // thinner sample.
  for (const double latitude : latitudes) {
    const LatitudeTrig trig = latitudeTrig(latitude);
    for (std::size_t i = 0; i < declinations.size(); i += 97) {
      const double literal =
          riseAzimuthFromSearch(azimuthSearchLiteral(riseAzimuthCosine(declinations[i], trig)));
      EXPECT_EQ(riseAzimuthOf(declinations[i], latitude), literal)
          << "declination " << declinations[i] << ", latitude " << latitude;
    }
  }
}

TEST(AzimuthSearchFast, MatchesLiteralOnEdgeValues) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double atPole = std::sin(23.45 * kDegree) * (1.0 / std::cos(90.0 * kDegree));
  const struct {
    const char* name;
    double x;
  } cases[] = {
      {"NaN", nan},
      {"+infinity", kInf},
      {"-infinity", -kInf},
      {"huge", 1e300},
      {"hugely negative", -1e300},
      {"summer at the North Pole", atPole},
      {"winter at the North Pole", -atPole},
      {"just above 1", std::nextafter(1.0, 2.0)},
      {"1", 1.0},
      {"just below 1", std::nextafter(1.0, 0.0)},
      {"1 - 1e-12", 1.0 - 1e-12},
      {"0", 0.0},
      {"-0", -0.0},
      {"smallest subnormal", std::numeric_limits<double>::denorm_min()},
      {"just above -1", std::nextafter(-1.0, 0.0)},
      {"-1", -1.0},
      {"just below -1", std::nextafter(-1.0, -2.0)},
      {"-1 + 1e-12", -1.0 + 1e-12},
  };
  std::vector<double> xs;
  for (const auto& c : cases) xs.push_back(c.x);
  std::vector<double> together(xs.size());
  azimuthSearchesFast(xs, together);
  for (std::size_t i = 0; i < xs.size(); ++i) {
    EXPECT_EQ(bitsOf(azimuthSearchFast(xs[i])), bitsOf(azimuthSearchLiteral(xs[i]))) << cases[i].name;
    EXPECT_EQ(bitsOf(together[i]), bitsOf(azimuthSearchLiteral(xs[i]))) << cases[i].name << ", all at once";
  }
}

TEST(AzimuthSearchFast, EndsOfTheSearch) {
  // Stopping at once, and never stopping, as the azimuth shows them.
  EXPECT_EQ(azimuthSearchFast(-1.0), -180.0);
  EXPECT_GT(azimuthSearchFast(1.5), 180.0);
  EXPECT_EQ(riseAzimuthOf(23.45, 80.0), 180.0);
  EXPECT_EQ(riseAzimuthOf(23.45, 90.0), 180.0);
  EXPECT_EQ(riseAzimuthOf(-23.45, -90.0), 180.0);
}

}  // namespace
}  // namespace sunrise
