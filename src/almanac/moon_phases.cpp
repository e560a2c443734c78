#include "almanac/moon_phases.h"

#include <cmath>

#include <erfa.h>
#include <erfam.h>

#include "almanac/almanac_constants.h"
#include "almanac/sky.h"

namespace sunrise {

using namespace almanac_constants;

namespace {

// The Sun's aberration at 1 au and the obliquity of J2000, radians; the
// Moon's mean motion against the Sun, radians per day.
constexpr double kSunAberration = kSunAberrationArcsec * ERFA_DAS2R;
constexpr double kObliquityJ2000 = kObliquityJ2000Arcsec * ERFA_DAS2R;
constexpr double kSynodicRate = ERFA_D2PI / kSynodicMonth;

// The longitude on the ecliptic of J2000 of a position, and its rate for a
// velocity.
struct Longitude {
  double angle = 0.0;
  double rate = 0.0;
};
Longitude eclipticLongitude(const double p[3], const double v[3]) {
  const double c = std::cos(kObliquityJ2000), s = std::sin(kObliquityJ2000);
  const double x = p[0], y = p[1] * c + p[2] * s;
  const double vx = v[0], vy = v[1] * c + v[2] * s;
  return {std::atan2(y, x), (x * vy - y * vx) / (x * x + y * y)};
}

double phaseElongation(PrincipalPhase phase) { return static_cast<int>(phase) * ERFA_DPI / 2.0; }

}  // namespace

Elongation moonElongation(double julianDateTt) {
  double moon[2][3], barycentre[2][3];
  eraMoon98(ERFA_DJ00, julianDateTt - ERFA_DJ00, moon);
  eraPlan94(ERFA_DJ00, julianDateTt - ERFA_DJ00, 3, barycentre);
  double sun[3], sunVelocity[3];
  for (int i = 0; i < 3; ++i) {
    sun[i] = moon[0][i] / (1.0 + kEarthMoonMassRatio) - barycentre[0][i];
    sunVelocity[i] = moon[1][i] / (1.0 + kEarthMoonMassRatio) - barycentre[1][i];
  }
  const double sunDistance = std::sqrt(sun[0] * sun[0] + sun[1] * sun[1] + sun[2] * sun[2]);
  const Longitude sunLongitude = eclipticLongitude(sun, sunVelocity);
  const Longitude moonLongitude = eclipticLongitude(moon[0], moon[1]);
  return {eraAnp(moonLongitude.angle - (sunLongitude.angle - kSunAberration / sunDistance)),
          moonLongitude.rate - sunLongitude.rate};
}

double principalPhaseMoment(PrincipalPhase phase, double julianDateUtc, int direction) {
  return principalPhaseMoment(phase, julianDateUtc, direction, moonElongation(terrestrialTime(julianDateUtc)));
}

double principalPhaseMoment(PrincipalPhase phase, double julianDateUtc, int direction, Elongation atStart) {
  const double target = phaseElongation(phase);
  // How far the elongation has to go, forward or back.
  double ahead = eraAnp(target - atStart.angle);
  if (direction < 0) ahead = ahead == 0.0 ? -ERFA_D2PI : ahead - ERFA_D2PI;
  if (direction > 0 && ahead == 0.0) ahead = ERFA_D2PI;
  // The first step at the rate of the moment for a phase less than a
  // quarter away, at the mean rate for one further.
  const bool near = std::fabs(ahead) < ERFA_DPI / 2.0 && atStart.rate > 0.5 * kSynodicRate;
  double t = julianDateUtc + ahead / (near ? atStart.rate : kSynodicRate);
  for (int i = 0; i < 10; ++i) {
    const Elongation now = moonElongation(terrestrialTime(t));
    const double rate = now.rate > 0.5 * kSynodicRate ? now.rate : kSynodicRate;
    const double step = eraAnpm(now.angle - target) / rate;
    t -= step;
    // Newton's method doubles the correct digits with each step: after a
    // step of under a minute, what is left is a few milliseconds.
    if (std::fabs(step) < 60.0 / ERFA_DAYSEC) break;
  }
  return t;
}

MoonLook moonLookOf(double elongation) {
  const double degrees = eraAnp(elongation) * ERFA_DR2D;
  constexpr double kHalfWidth = 6.0;
  if (degrees < kHalfWidth || degrees >= 360.0 - kHalfWidth) return MoonLook::NewMoon;
  if (degrees < 90.0 - kHalfWidth) return MoonLook::WaxingCrescent;
  if (degrees < 90.0 + kHalfWidth) return MoonLook::FirstQuarter;
  if (degrees < 180.0 - kHalfWidth) return MoonLook::WaxingGibbous;
  if (degrees < 180.0 + kHalfWidth) return MoonLook::FullMoon;
  if (degrees < 270.0 - kHalfWidth) return MoonLook::WaningGibbous;
  if (degrees < 270.0 + kHalfWidth) return MoonLook::LastQuarter;
  return MoonLook::WaningCrescent;
}

}  // namespace sunrise
