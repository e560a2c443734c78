#include "almanac/moon_phases.h"

#include <cmath>

#include <erfa.h>
#include <erfam.h>

#include "almanac/sky.h"

namespace sunrise {

namespace {

// The Earth's mass over the Moon's.
constexpr double kEarthMoonMassRatio = 81.300568;
// The constant of aberration for the Sun's longitude at 1 au, radians.
constexpr double kSunAberration = 20.4955 * ERFA_DAS2R;
// The obliquity of the ecliptic at J2000 (IAU 2006), radians.
constexpr double kObliquityJ2000 = 84381.406 * ERFA_DAS2R;
// The Moon's mean motion against the Sun, radians per day (a synodic
// month of 29.530589 days).
constexpr double kSynodicRate = ERFA_D2PI / 29.530589;

double eclipticLongitude(const double p[3]) {
  const double y = p[1] * std::cos(kObliquityJ2000) + p[2] * std::sin(kObliquityJ2000);
  return std::atan2(y, p[0]);
}

double phaseElongation(PrincipalPhase phase) { return static_cast<int>(phase) * ERFA_DPI / 2.0; }

}  // namespace

double moonElongation(double julianDateTt) {
  double moon[2][3], barycentre[2][3];
  eraMoon98(ERFA_DJ00, julianDateTt - ERFA_DJ00, moon);
  eraPlan94(ERFA_DJ00, julianDateTt - ERFA_DJ00, 3, barycentre);
  double sun[3];
  for (int i = 0; i < 3; ++i) sun[i] = moon[0][i] / (1.0 + kEarthMoonMassRatio) - barycentre[0][i];
  const double sunDistance = std::sqrt(sun[0] * sun[0] + sun[1] * sun[1] + sun[2] * sun[2]);
  const double sunLongitude = eclipticLongitude(sun) - kSunAberration / sunDistance;
  return eraAnp(eclipticLongitude(moon[0]) - sunLongitude);
}

double principalPhaseMoment(PrincipalPhase phase, double julianDateUtc, int direction) {
  const double target = phaseElongation(phase);
  const double now = moonElongation(terrestrialTime(julianDateUtc));
  // How far the elongation has to go, forward or back, at the mean rate.
  double ahead = eraAnp(target - now);
  if (direction < 0) ahead = ahead == 0.0 ? -ERFA_D2PI : ahead - ERFA_D2PI;
  if (direction > 0 && ahead == 0.0) ahead = ERFA_D2PI;
  double t = julianDateUtc + ahead / kSynodicRate;
  // The secant method on the elongation's offset from the target.
  double previousT = 0.0, previousOffset = 0.0;
  for (int i = 0; i < 12; ++i) {
    const double offset = eraAnpm(moonElongation(terrestrialTime(t)) - target);
    double rate = kSynodicRate;
    if (i > 0 && t != previousT) rate = (offset - previousOffset) / (t - previousT);
    if (!(rate > 0.5 * kSynodicRate && rate < 2.0 * kSynodicRate)) rate = kSynodicRate;
    previousT = t;
    previousOffset = offset;
    const double step = offset / rate;
    t -= step;
    if (std::fabs(step) < 0.2 / ERFA_DAYSEC) break;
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
