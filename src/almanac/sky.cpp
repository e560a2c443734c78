#include "almanac/sky.h"

#include <cmath>
#include <cstddef>

#include <erfa.h>
#include <erfam.h>

#include "almanac/almanac_constants.h"
#include "almanac/delta_t.h"

namespace sunrise {

using namespace almanac_constants;

namespace {

double norm(const Vector3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

}  // namespace

double terrestrialTime(double julianDateUtc) {
  const double year = 2000.0 + (julianDateUtc - ERFA_DJ00) / ERFA_DJY;
  return julianDateUtc + deltaTSeconds(year) / ERFA_DAYSEC;
}

double angleBetween(const Vector3& a, const Vector3& b) {
  double pa[3] = {a[0], a[1], a[2]};
  double pb[3] = {b[0], b[1], b[2]};
  return eraSepp(pa, pb);
}

DaySky::DaySky(double dayStartUtc, Place place)
    : start_(dayStartUtc), place_(place), phi_(place.latitude * ERFA_DD2R), lambda_(place.longitude * ERFA_DD2R) {
  double xyz[3];
  eraGd2gc(ERFA_WGS84, lambda_, phi_, 0.0, xyz);
  observerAxial_ = std::sqrt(xyz[0] * xyz[0] + xyz[1] * xyz[1]) / ERFA_DAU;
  observerZ_ = xyz[2] / ERFA_DAU;
  sinPhi_ = std::sin(phi_);
  cosPhi_ = std::cos(phi_);

  const double middleTt = terrestrialTime(start_ + 0.5);
  double npb[3][3];
  eraPnm00b(ERFA_DJ00, middleTt - ERFA_DJ00, npb);
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) frame_[i][j] = npb[i][j];
  sidereal0_ = eraGst00b(ERFA_DJ00, start_ - ERFA_DJ00);

  double heliocentric[2][3], barycentric[2][3];
  eraEpv00(ERFA_DJ00, middleTt - ERFA_DJ00, heliocentric, barycentric);
  for (std::size_t i = 0; i < 3; ++i) {
    sunPosition_[i] = -heliocentric[0][i];
    sunVelocity_[i] = -heliocentric[1][i];
    earthVelocity_[i] = barycentric[1][i];
  }
  const double r = norm(sunPosition_);
  for (std::size_t i = 0; i < 3; ++i) sunAcceleration_[i] = -kSunGravity * sunPosition_[i] / (r * r * r);

  sunNodes_ = {apparentSun(kFirstHour), apparentSun(12.0), apparentSun(kLastHour)};

  for (std::size_t k = 0; k < kMoonNodes; ++k) {
    const double hours = kMoonFirstHour + kMoonStep * static_cast<double>(k);
    double pv[2][3];
    eraMoon98(ERFA_DJ00, terrestrialTime(start_ + hours / 24.0) - ERFA_DJ00, pv);
    double tod[3];
    eraRxp(npb, pv[0], tod);
    moonNodes_[k] = {tod[0], tod[1], tod[2]};
  }
}

Vector3 DaySky::sun(double hours) const {
  constexpr double a = kFirstHour, b = 12.0, c = kLastHour;
  const double wa = (hours - b) * (hours - c) / ((a - b) * (a - c));
  const double wb = (hours - a) * (hours - c) / ((b - a) * (b - c));
  const double wc = (hours - a) * (hours - b) / ((c - a) * (c - b));
  Vector3 s;
  for (std::size_t i = 0; i < 3; ++i) s[i] = wa * sunNodes_[0][i] + wb * sunNodes_[1][i] + wc * sunNodes_[2][i];
  return s;
}

Vector3 DaySky::apparentSun(double hours) const {
  const double dt = (hours - 12.0) / 24.0;
  double p[3], v[3];
  for (std::size_t i = 0; i < 3; ++i) {
    p[i] = sunPosition_[i] + dt * (sunVelocity_[i] + 0.5 * dt * sunAcceleration_[i]);
    // The Earth's acceleration is the Sun's seen from it, reversed.
    v[i] = (earthVelocity_[i] - dt * sunAcceleration_[i]) / ERFA_DC;
  }
  double distance, direction[3];
  eraPn(p, &distance, direction);
  const double bm1 = std::sqrt(1.0 - (v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
  double apparent[3];
  eraAb(direction, v, distance, bm1, apparent);
  eraSxp(distance, apparent, apparent);
  double npb[3][3];
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) npb[i][j] = frame_[i][j];
  double tod[3];
  eraRxp(npb, apparent, tod);
  return {tod[0], tod[1], tod[2]};
}

Vector3 DaySky::moon(double hours) const {
  // The cubic through nodes k-1 .. k+2, with hours between nodes k and k+1.
  int k = static_cast<int>(std::floor((hours - kMoonFirstHour) / kMoonStep));
  if (k < 1) k = 1;
  if (k > kMoonNodes - 3) k = kMoonNodes - 3;
  const double x = (hours - kMoonFirstHour) / kMoonStep - k;  // 0 at node k
  const double w0 = -x * (x - 1.0) * (x - 2.0) / 6.0;
  const double w1 = (x + 1.0) * (x - 1.0) * (x - 2.0) / 2.0;
  const double w2 = -(x + 1.0) * x * (x - 2.0) / 2.0;
  const double w3 = (x + 1.0) * x * (x - 1.0) / 6.0;
  const auto node = [this, k](int offset) -> const Vector3& { return moonNodes_[static_cast<std::size_t>(k + offset)]; };
  Vector3 m;
  for (std::size_t i = 0; i < 3; ++i)
    m[i] = w0 * node(-1)[i] + w1 * node(0)[i] + w2 * node(1)[i] + w3 * node(2)[i];
  return m;
}

double DaySky::siderealTime(double hours) const {
  return eraAnp(sidereal0_ + ERFA_D2PI * kSiderealPerSolar * hours / 24.0);
}

// The observer turns with the Earth at its distance from the axis, at the
// local sidereal time's angle from the equinox.
DaySky::Topocentric DaySky::topocentric(const Vector3& geo, double hours) const {
  Topocentric t;
  t.localSidereal = siderealTime(hours) + lambda_;
  t.cosLocal = std::cos(t.localSidereal);
  t.sinLocal = std::sin(t.localSidereal);
  t.vector = {geo[0] - observerAxial_ * t.cosLocal, geo[1] - observerAxial_ * t.sinLocal, geo[2] - observerZ_};
  return t;
}

double DaySky::hourAngle(const Vector3& geo, double hours) const {
  const Topocentric t = topocentric(geo, hours);
  return eraAnpm(t.localSidereal - std::atan2(t.vector[1], t.vector[0]));
}

// The horizon's axes at the place (geodetic latitude): up, north and east
// in the frame of date; the altitude and the azimuth from the vector's
// parts along them (as eraHd2ae, with the hour angle's sine and cosine
// taken from the vector itself).
Horizontal DaySky::seen(const Vector3& geo, double hours) const {
  const Topocentric t = topocentric(geo, hours);
  const Vector3& v = t.vector;
  const double equatorial = v[0] * t.cosLocal + v[1] * t.sinLocal;  // toward the meridian in the equator's plane
  const double east = -v[0] * t.sinLocal + v[1] * t.cosLocal;
  const double north = -sinPhi_ * equatorial + cosPhi_ * v[2];
  const double up = cosPhi_ * equatorial + sinPhi_ * v[2];
  const double azimuth = std::atan2(east, north);
  return {std::atan2(up, std::sqrt(east * east + north * north)) * ERFA_DR2D,
          (azimuth < 0.0 ? azimuth + ERFA_D2PI : azimuth) * ERFA_DR2D, norm(v)};
}

}  // namespace sunrise
