#include "solar/solar_position.h"

#include <cmath>

#include "common/constants.h"
#include "common/numeric.h"

namespace sunrise {

namespace {

// The most days or events one pass of the kernels below takes; longer runs
// go through in parts of this many.
constexpr std::size_t kAtOnce = 64;

// dailyDeclination of n <= Most day counts, step by step for all of them.
// Inlined, so that a fixed count (one day's two) unrolls its loops.
template <std::size_t Most>
[[gnu::always_inline]] inline void declinationsAtOnce(const double* d, double* declination, std::size_t n) {
  const double tau = 2.0 * kPi;
  double t[Most], m[Most], sinM[Most], sin2M[Most], l[Most], s[Most];
  for (std::size_t i = 0; i < n; ++i) t[i] = d[i] / kJulianCentury;
  for (std::size_t i = 0; i < n; ++i) m[i] = ((99.997361 * t[i]) + 0.993133) * tau;
  for (std::size_t i = 0; i < n; ++i) sinM[i] = std::sin(m[i]);
  for (std::size_t i = 0; i < n; ++i) sin2M[i] = std::sin(2.0 * m[i]);
  for (std::size_t i = 0; i < n; ++i) {
    const double p = (6893.0 * sinM[i]) + (72.0 * sin2M[i]);
    l[i] = (((m[i] / tau) + 0.7859453) + (((6191.2 * t[i]) + p) / kArcsecondsPerTurn)) * tau;
  }
  for (std::size_t i = 0; i < n; ++i) s[i] = kSinObliquity * std::sin(l[i]);
  for (std::size_t i = 0; i < n; ++i) {
    const double c = std::sqrt(1.0 - s[i] * s[i]);
    declination[i] = (360.0 / tau) * std::atan(s[i] / c);
  }
}

}  // namespace

SUNRISE_ROUNDING_CLONES
void dailyDeclinationsOf(std::span<const double> d, std::span<double> declination) {
  for (std::size_t done = 0; done < d.size(); done += kAtOnce) {
    const std::size_t n = d.size() - done < kAtOnce ? d.size() - done : kAtOnce;
    declinationsAtOnce<kAtOnce>(d.data() + done, declination.data() + done, n);
  }
}

template <std::size_t N>
SUNRISE_ROUNDING_CLONES std::array<double, N> dailyDeclinations(const std::array<double, N>& d) {
  std::array<double, N> declination{};
  declinationsAtOnce<N>(d.data(), declination.data(), N);
  return declination;
}

// The template bodies are visible only here, so another N needs its own instantiation or it will
// not link.
template std::array<double, 1> dailyDeclinations<1>(const std::array<double, 1>&);
template std::array<double, 2> dailyDeclinations<2>(const std::array<double, 2>&);

double dailyDeclination(double d) { return dailyDeclinations<1>({d})[0]; }

double declinationRate(double today, double tomorrow) { return (tomorrow - today) / 24.0; }

namespace {

// The Suns of n <= Most events from their event times (day of the year
// plus the fraction of a day), step by step for all of them, each into
// sunAt(i). Inlined, as declinationsAtOnce is.
template <std::size_t Most, typename SunAt>
[[gnu::always_inline]] inline void sunsAtOnce(const double* eventTime, SunAt sunAt, std::size_t n) {
  const double k = kDegree;
  double sinM[Most], sin2M[Most], tanL[Most], raAtan[Most], sinL[Most], declination[Most];
  for (std::size_t i = 0; i < n; ++i) {
    sunAt(i).eventTime = eventTime[i];
    sunAt(i).meanAnomaly = (kMeanMotion * sunAt(i).eventTime) - kMeanAnomalyAtEpoch;
  }
  for (std::size_t i = 0; i < n; ++i) sinM[i] = std::sin(sunAt(i).meanAnomaly * k);
  for (std::size_t i = 0; i < n; ++i) sin2M[i] = std::sin((2.0 * sunAt(i).meanAnomaly) * k);
  for (std::size_t i = 0; i < n; ++i) {
    const double m = sunAt(i).meanAnomaly;
    double l = (((1.916 * sinM[i]) + m) + (0.02 * sin2M[i])) + kPerihelionLongitude;
    if (l >= 360.0) l -= 360.0;
    if (l < 0.0) l += 360.0;
    sunAt(i).trueLongitude = l;
  }
  // The declination's chain (sine, arc tangent, cosine) is the longer one
  // and the hour-angle cosines wait for it, so its calls go first.
  for (std::size_t i = 0; i < n; ++i) sinL[i] = std::sin(sunAt(i).trueLongitude * k);
  for (std::size_t i = 0; i < n; ++i) tanL[i] = std::tan(sunAt(i).trueLongitude * k);
  for (std::size_t i = 0; i < n; ++i) {
    sunAt(i).sinDeclination = kSinObliquityEvent * sinL[i];
    const double sd = sunAt(i).sinDeclination;
    declination[i] = std::atan(sd / std::sqrt((-sd * sd) + 1.0));
  }
  for (std::size_t i = 0; i < n; ++i) raAtan[i] = std::atan(kCosObliquity * tanL[i]);
  // The right ascension's quadrant and units go with the cosines of the
  // declinations, on which they do not wait: the processor works on them
  // while each cosine's own steps wait on one another.
  for (std::size_t i = 0; i < n; ++i) {
    sunAt(i).cosDeclination = std::cos(declination[i]);
    const double l = sunAt(i).trueLongitude;
    double ra = raAtan[i] / k;
    if (ra >= 360.0) ra -= 360.0;
    if (ra < 0.0) ra += 360.0;
    ra = ((trunc(l / 90.0) * 90.0) - (trunc(ra / 90.0) * 90.0)) + ra;
    sunAt(i).rightAscension = ra / 15.0;
  }
}

}  // namespace

SUNRISE_ROUNDING_CLONES
void eventSunsAt(std::span<const double> eventTimes, std::span<EventSun> suns) {
  for (std::size_t done = 0; done < eventTimes.size(); done += kAtOnce) {
    const std::size_t n = eventTimes.size() - done < kAtOnce ? eventTimes.size() - done : kAtOnce;
    EventSun* const sun = suns.data() + done;
    sunsAtOnce<kAtOnce>(
        eventTimes.data() + done, [sun](std::size_t i) -> EventSun& { return sun[i]; }, n);
  }
}

SUNRISE_ROUNDING_CLONES
void eventSunsInto(std::span<const double> eventTimes, std::span<EventSun* const> suns) {
  for (std::size_t done = 0; done < eventTimes.size(); done += kAtOnce) {
    const std::size_t n = eventTimes.size() - done < kAtOnce ? eventTimes.size() - done : kAtOnce;
    EventSun* const* const sun = suns.data() + done;
    sunsAtOnce<kAtOnce>(
        eventTimes.data() + done, [sun](std::size_t i) -> EventSun& { return *sun[i]; }, n);
  }
}

template <std::size_t N>
SUNRISE_ROUNDING_CLONES std::array<EventSun, N> eventSuns(const std::array<double, N>& h, std::int16_t dayOfYear,
                                                          double longitudeHours) {
  std::array<double, N> eventTimes{};
  for (std::size_t i = 0; i < N; ++i) eventTimes[i] = eventTimeOf(eventFractionOf(h[i], longitudeHours), dayOfYear);
  std::array<EventSun, N> suns{};
  sunsAtOnce<N>(
      eventTimes.data(), [&suns](std::size_t i) -> EventSun& { return suns[i]; }, N);
  return suns;
}

template std::array<EventSun, 1> eventSuns<1>(const std::array<double, 1>&, std::int16_t, double);
template std::array<EventSun, 2> eventSuns<2>(const std::array<double, 2>&, std::int16_t, double);

EventSun eventSun(double h, std::int16_t dayOfYear, double longitudeHours) {
  return eventSuns<1>({h}, dayOfYear, longitudeHours)[0];
}

}  // namespace sunrise
