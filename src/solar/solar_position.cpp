#include "solar/solar_position.h"

#include <cmath>

#include "common/constants.h"
#include "common/numeric.h"

namespace sunrise {

double dailyDeclination(double d) {
  const double t = d / kJulianCentury;
  const double tau = 2.0 * kPi;
  const double m = ((99.997361 * t) + 0.993133) * tau;
  const double p = (6893.0 * std::sin(m)) + (72.0 * std::sin(2.0 * m));
  const double l = (((m / tau) + 0.7859453) + (((6191.2 * t) + p) / kArcsecondsPerTurn)) * tau;
  const double s = kSinObliquity * std::sin(l);
  const double c = std::sqrt(1.0 - s * s);
  return (360.0 / tau) * std::atan(s / c);
}

double declinationRate(double today, double tomorrow) { return (tomorrow - today) / 24.0; }

EventSun eventSun(double h, std::int16_t dayOfYear, double longitudeHours) {
  EventSun sun;
  const double k = kDegree;
  sun.eventTime = ((h - longitudeHours) / 24.0) + dayOfYear;

  const double m = (kMeanMotion * sun.eventTime) - kMeanAnomalyAtEpoch;
  sun.meanAnomaly = m;

  double l = (((1.916 * std::sin(m * k)) + m) + (0.02 * std::sin((2.0 * m) * k))) + kPerihelionLongitude;
  if (l >= 360.0) l -= 360.0;
  if (l < 0.0) l += 360.0;
  sun.trueLongitude = l;

  double ra = std::atan(kCosObliquity * std::tan(l * k)) / k;
  if (ra >= 360.0) ra -= 360.0;
  if (ra < 0.0) ra += 360.0;
  ra = ((trunc(l / 90.0) * 90.0) - (trunc(ra / 90.0) * 90.0)) + ra;
  sun.rightAscension = ra / 15.0;

  sun.sinDeclination = kSinObliquityEvent * std::sin(l * k);
  sun.cosDeclination =
      std::cos(std::atan(sun.sinDeclination / std::sqrt((-sun.sinDeclination * sun.sinDeclination) + 1.0)));
  return sun;
}

}  // namespace sunrise
