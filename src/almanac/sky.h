#pragma once

#include <array>

// The Sun and the Moon over one zone day, from ERFA's ephemerides, and
// where an observer at sea level sees them.
namespace sunrise {

using Vector3 = std::array<double, 3>;

// Where a place is: degrees, north and east positive.
struct Place {
  double latitude = 0.0;
  double longitude = 0.0;
};

// Terrestrial Time (Julian date) of a UTC Julian date, UT1 taken as UTC and
// TT - UT1 from deltaTSeconds.
double terrestrialTime(double julianDateUtc);

// A body as an observer at sea level sees it, without refraction.
struct Horizontal {
  double altitude = 0.0;  // degrees, of the centre, geometric
  double azimuth = 0.0;   // degrees, 0-360 from north through east
  double distance = 0.0;  // astronomical units, from the observer
};

// The apparent Sun and Moon from 3 hours before the zone day's start to 3
// hours after its end, as geocentric vectors of the true equator and
// equinox of date (astronomical units):
// - the Sun from one call of eraEpv00 at the day's middle, carried over the
//   day by its velocity and the Sun's attraction (the Moon's pull on the
//   Earth moves it by well under 0.1" in half a day), with the annual
//   aberration (eraAb) of the Earth's barycentric velocity, at three times
//   of the day and between them by the parabola through them (the motion so
//   modelled is itself nearly a parabola);
// - the Moon from eraMoon98 every 4 hours, between them by the cubic through
//   the four nearest; the Moon moves with the Earth, so its aberration and
//   light time nearly cancel and are left out;
// - one precession-nutation matrix (IAU 2000B, eraPnm00b) for the day, and
//   the Greenwich apparent sidereal time (eraGst00b) at its start, advanced
//   at the sidereal rate.
// Times are hours of zone time from the day's start.
class DaySky {
 public:
  // dayStartUtc: the UTC Julian date of 00:00 zone time.
  DaySky(double dayStartUtc, Place place);

  double dayStartUtc() const { return start_; }
  const Place& place() const { return place_; }

  Vector3 sun(double hours) const;
  Vector3 moon(double hours) const;
  // Greenwich apparent sidereal time, radians.
  double siderealTime(double hours) const;
  // The body at geocentric vector geo, seen from the place at that time.
  Horizontal seen(const Vector3& geo, double hours) const;
  // The local hour angle of that body, topocentric, radians in (-pi, pi].
  double hourAngle(const Vector3& geo, double hours) const;

  static constexpr double kFirstHour = -3.0;
  static constexpr double kLastHour = 27.0;

 private:
  // The local apparent sidereal time, radians, and the body's vector from
  // the observer at that time.
  struct Topocentric {
    double localSidereal = 0.0;
    double cosLocal = 1.0, sinLocal = 0.0;
    Vector3 vector{};
  };
  Topocentric topocentric(const Vector3& geo, double hours) const;
  Vector3 apparentSun(double hours) const;

  static constexpr int kMoonNodes = 9;
  static constexpr double kMoonFirstHour = -4.0;
  static constexpr double kMoonStep = 4.0;  // hours between the Moon's nodes

  double start_;
  Place place_;
  double phi_;                       // latitude, radians
  double lambda_;                    // longitude, radians
  double observerAxial_ = 0.0;       // distance from the Earth's axis, astronomical units
  double observerZ_ = 0.0;           // distance from the equator's plane, astronomical units
  double sinPhi_ = 0.0, cosPhi_ = 1.0;
  double sidereal0_ = 0.0;           // radians, at hour 0
  std::array<std::array<double, 3>, 3> frame_{};  // GCRS to true of date
  Vector3 sunPosition_{}, sunVelocity_{}, sunAcceleration_{};  // at the middle, per day
  Vector3 earthVelocity_{};          // barycentric, at the middle, au per day
  std::array<Vector3, 3> sunNodes_{};  // at kFirstHour, 12 and kLastHour
  std::array<Vector3, kMoonNodes> moonNodes_{};
};

// The angle between two vectors, radians.
double angleBetween(const Vector3& a, const Vector3& b);

}  // namespace sunrise
