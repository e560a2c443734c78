#pragma once

#include <array>
#include <optional>

#include "almanac/crossings.h"
#include "almanac/moon_phases.h"
#include "almanac/sky.h"

// The navigator's almanac for one date at one place: the Moon, the Sun at a
// moment, the compass check and the twilights. It stands beside the day's
// own computation and never feeds back into it.
namespace sunrise {

struct AlmanacRequest {
  int year = 2000;
  int month = 1;
  int day = 1;
  Place place;
  double zoneOffsetHours = 0.0;   // zone time minus UTC: the zone plus summer time, hours
  int civilAltitude = -6;         // degrees: -6, or -7 when the twilight field says so
  int momentMinutes = 12 * 60;    // the moment of the Sun and of the Moon's phase, minutes of zone time
  double eyeHeightMetres = 10.0;  // above the sea, for the dip of the visible horizon
  std::optional<double> observedBearing;  // degrees, by compass or gyro
};

// A zone date and a time of day rounded to the minute.
struct ZoneDateTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int minutes = 0;  // 0 ... 1439
};

// The UTC Julian date of 00:00 zone time of the date, and whether the date
// exists in the Gregorian calendar (29 February 2100 does not).
struct ZoneDayStart {
  bool exists = false;
  double julianDateUtc = 0.0;
};
ZoneDayStart zoneDayStart(int year, int month, int day, double zoneOffsetHours);

// A UTC Julian date as zone date and time, rounded to the nearest minute.
ZoneDateTime zoneDateTimeOf(double julianDateUtc, double zoneOffsetHours);

// Hours of zone time within the zone day, 0 ... 24.
using ZoneHours = double;

struct MoonPhaseMoment {
  PrincipalPhase phase = PrincipalPhase::NewMoon;
  double julianDateUtc = 0.0;
};

struct MoonDay {
  // The upper limb on the horizon (34' of refraction, topocentric), within
  // the zone day; the first of each if there are two.
  std::optional<ZoneHours> rise, set;
  std::optional<double> riseAzimuth, setAzimuth;  // degrees from north through east
  std::optional<ZoneHours> transit;               // upper, topocentric
  // Without a rise or a set: the Moon up (Always) or down (Never) all day.
  LevelStay stay = LevelStay::Crosses;
  // At the moment:
  double illumination = 0.0;  // the illuminated fraction of the disc, 0 ... 1
  double ageDays = 0.0;       // since the last new moon
  double elongation = 0.0;    // radians, 0 ... 2 pi
  MoonLook look = MoonLook::NewMoon;
  // The next new moon, first quarter, full moon and last quarter after the
  // moment, in time order.
  std::array<MoonPhaseMoment, 4> nextPhases{};
};

struct SunMoment {
  double greenwichHourAngle = 0.0;       // degrees, 0 ... 360, geocentric
  double declination = 0.0;              // degrees, north positive, geocentric apparent
  double equationOfTimeMinutes = 0.0;    // apparent minus mean solar time
  double semiDiameterArcmin = 0.0;
  std::optional<ZoneHours> meridianPassage;
  std::optional<double> noonAltitude;    // degrees, of the centre at the passage, geometric
  double altitude = 0.0;                 // degrees, of the centre at the moment, geometric
  std::optional<double> altitudeRefracted;  // with the standard refraction; none below -1 degree
  double azimuth = 0.0;                  // degrees, the true bearing
};

// The compass check: the Sun's bearings at rising and setting, at the
// celestial horizon (centre on it) and at the visible one (upper limb on
// the sea horizon: 34' of refraction, the semi-diameter and the dip).
enum class BearingReference {
  None,            // the Sun is not seen at the moment and does not rise
  SunAtMoment,     // the Sun is above the visible horizon at the moment
  VisibleSunrise,  // else the bearing of the visible sunrise
};
struct CompassCheck {
  std::optional<double> riseCelestial, setCelestial;  // degrees, true bearings
  std::optional<double> riseVisible, setVisible;
  double dipArcmin = 0.0;
  BearingReference reference = BearingReference::None;
  std::optional<double> trueBearing;   // of the reference
  std::optional<double> compassError;  // true minus observed, degrees, east positive, (-180, 180]
};

// One altitude of the Sun's centre over the zone day: the morning crossing
// going up and the evening one going down.
struct TwilightLevel {
  double altitude = 0.0;  // degrees
  std::optional<ZoneHours> begin, end;
  LevelStay stay = LevelStay::Crosses;
};

struct Twilight {
  TwilightLevel sun;       // -0 deg 50'
  TwilightLevel civil;     // -6 or -7 deg
  TwilightLevel nautical;  // -12 deg
  TwilightLevel astro;     // -18 deg
};

struct Almanac {
  MoonDay moon;
  SunMoment sun;
  CompassCheck compass;
  Twilight twilight;
};

struct AlmanacOutcome {
  bool dateExists = false;  // false: nothing computed
  Almanac almanac;
};

// The almanac for the request's date and place.
AlmanacOutcome computeAlmanac(const AlmanacRequest& request);

// Saemundsson's refraction for a true altitude (degrees), in degrees: the
// standard atmosphere of 10 deg C and 1010 hPa (Meeus, ch. 16). None below
// -1 degree.
std::optional<double> standardRefraction(double trueAltitude);

// The dip of the sea horizon for an eye height in metres, in minutes of
// arc: 1.76' times the square root of the height.
double horizonDipArcmin(double eyeHeightMetres);

// The Sun's semi-diameter at a distance in astronomical units, minutes of arc.
double sunSemiDiameterArcmin(double distanceAu);

}  // namespace sunrise
