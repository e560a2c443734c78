/*
 * Computes the Sun's and Moon's circumstances over one 24-hour zone day at a place, and their
 * state at one chosen moment. computeAlmanac turns the date into a UTC start, builds one sky on it
 * and expresses altitudes and hour angles as functions of hours since that start; searches through
 * samples two hours apart then yield risings, settings, twilights and transits. The Sun's block
 * must run first: the compass check reads its semi-diameter, altitude and azimuth, and the Moon's
 * illumination reuses the Sun's vector.
 */
#include "almanac/almanac.h"

#include <algorithm>
#include <cmath>

#include <erfa.h>
#include <erfam.h>

#include "almanac/almanac_constants.h"

namespace sunrise {

using namespace almanac_constants;

namespace {

// Hours between the samples of an altitude or an hour angle: well below a
// day, so that between two samples an altitude turns at most once.
constexpr double kSampleStep = 2.0;

double degreesOf(double radians) { return radians * ERFA_DR2D; }

double norm(const Vector3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// Takes the samples ready-made, so that one sampling of the altitude serves several levels.
TwilightLevel levelOver(const TimeFunction& altitude, const std::vector<Sample>& samples, double level) {
  TwilightLevel result;
  result.altitude = level;
  const std::vector<Crossing> crossings = crossingsOf(altitude, samples, level, 0.0, 24.0);
  // The first upward and the last downward crossing are picked independently: either may be
  // missing, and the end can come before the begin.
  result.begin = firstCrossing(crossings, 1);
  result.end = lastCrossing(crossings, -1);
  // Without a crossing the altitude stays on one side, so its value at hour 0 decides for the
  // whole day. An altitude exactly on the level counts as Never. A day with just one crossing
  // keeps the default Crosses.
  if (crossings.empty()) result.stay = altitude(0.0) > level ? LevelStay::Always : LevelStay::Never;
  return result;
}

}  // namespace

std::optional<double> standardRefraction(double trueAltitude) {
  if (trueAltitude < -1.0) return std::nullopt;
  const double argument = (trueAltitude + 10.3 / (trueAltitude + 5.11)) * ERFA_DD2R;
  // The formula gives minutes of arc, hence the division by 60. At altitude 0 the argument is 10.3
  // / 5.11 = 2.016 degrees and the result about 29', or 0.48 degrees.
  return 1.02 / std::tan(argument) / 60.0;
}

double horizonDipArcmin(double eyeHeightMetres) { return 1.76 * std::sqrt(eyeHeightMetres); }

double sunSemiDiameterArcmin(double distanceAu) { return kSunSemiDiameterAt1Au / distanceAu / 60.0; }

ZoneDayStart zoneDayStart(int year, int month, int day, double zoneOffsetHours) {
  double mjd0 = 0.0, mjd = 0.0;
  if (eraCal2jd(year, month, day, &mjd0, &mjd) != 0) return {};
  // East of Greenwich the zone day starts earlier in UTC: for 1 January 2000 at +3 hours,
  // 2451544.5 - 0.125 = 2451544.375.
  return {true, mjd0 + mjd - zoneOffsetHours / 24.0};
}

ZoneDateTime zoneDateTimeOf(double julianDateUtc, double zoneOffsetHours) {
  // Julian days begin at noon: the civil day of the zone begins half a day later.
  const double shifted = julianDateUtc + zoneOffsetHours / 24.0 + 0.5;
  double days = std::floor(shifted);
  long minutes = std::lround((shifted - days) * 1440.0);
  // Rounding can reach 1440 from 23:59:30 on; the carry keeps minutes within 0 ... 1439 and moves
  // the date with them.
  if (minutes >= 1440) {
    days += 1.0;
    minutes -= 1440;
  }
  ZoneDateTime out;
  double fraction = 0.0;
  // The -0.5 undoes the half day added above: 2451544.375 at +3 hours gives days = 2451545 and so
  // 2451544.5, the midnight that begins 1 January 2000.
  eraJd2cal(days, -0.5, &out.year, &out.month, &out.day, &fraction);
  out.minutes = static_cast<int>(minutes);
  return out;
}

AlmanacOutcome computeAlmanac(const AlmanacRequest& request) {
  AlmanacOutcome outcome;
  const ZoneDayStart start = zoneDayStart(request.year, request.month, request.day, request.zoneOffsetHours);
  if (!start.exists) return outcome;
  outcome.dateExists = true;
  Almanac& a = outcome.almanac;
  const DaySky sky(start.julianDateUtc, request.place);
  const double moment = request.momentMinutes / 60.0;
  const double momentUtc = start.julianDateUtc + moment / 24.0;

  // The Sun at the moment.
  const TimeFunction sunAltitude = [&](double h) { return sky.seen(sky.sun(h), h).altitude; };
  const Vector3 sunNow = sky.sun(moment);
  {
    SunMoment& s = a.sun;
    double p[3] = {sunNow[0], sunNow[1], sunNow[2]};
    double ra = 0.0, dec = 0.0;
    eraC2s(p, &ra, &dec);
    s.greenwichHourAngle = degreesOf(eraAnp(sky.siderealTime(moment) - ra));
    s.declination = degreesOf(dec);
    // Subtracting half a day puts the whole numbers at midnight, so the fraction left is the
    // Universal Time of day.
    const double universalHours = 24.0 * (momentUtc - 0.5 - std::floor(momentUtc - 0.5));
    double apparentMinusMean = s.greenwichHourAngle / 15.0 + 12.0 - universalHours;
    // Wraps the difference into -12 ... 12 hours. An hour angle of 359 degrees at 12:00 UT gives
    // 23.933, which becomes -0.067 hours, or -4 minutes.
    apparentMinusMean -= 24.0 * std::floor((apparentMinusMean + 12.0) / 24.0);
    s.equationOfTimeMinutes = apparentMinusMean * 60.0;
    s.semiDiameterArcmin = sunSemiDiameterArcmin(norm(sunNow));
    const Horizontal seen = sky.seen(sunNow, moment);
    s.altitude = seen.altitude;
    s.azimuth = seen.azimuth;
    if (const auto refraction = standardRefraction(seen.altitude)) s.altitudeRefracted = seen.altitude + *refraction;
    s.meridianPassage = firstZeroUpward([&](double h) { return sky.hourAngle(sky.sun(h), h); }, 0.0, 24.0, kSampleStep);
    if (s.meridianPassage) s.noonAltitude = sunAltitude(*s.meridianPassage);
  }

  // The twilights and the compass check, from one set of the Sun's samples.
  const std::vector<Sample> sunSamples = monotoneSamples(sunAltitude, 0.0, 24.0, kSampleStep);
  a.twilight.sun = levelOver(sunAltitude, sunSamples, kSunriseAltitude);
  a.twilight.civil = levelOver(sunAltitude, sunSamples, request.civilAltitude);
  a.twilight.nautical = levelOver(sunAltitude, sunSamples, kNauticalAltitude);
  a.twilight.astro = levelOver(sunAltitude, sunSamples, kAstronomicalAltitude);
  {
    CompassCheck& c = a.compass;
    const auto bearingAt = [&](std::optional<double> t) -> std::optional<double> {
      if (!t) return std::nullopt;
      return sky.seen(sky.sun(*t), *t).azimuth;
    };
    const TwilightLevel celestial = levelOver(sunAltitude, sunSamples, 0.0);
    c.riseCelestial = bearingAt(celestial.begin);
    c.setCelestial = bearingAt(celestial.end);
    c.dipArcmin = horizonDipArcmin(request.eyeHeightMetres);
    // Altitude of the Sun's centre, without refraction, when its upper limb touches the sea
    // horizon. With 34' of refraction, a semi-diameter of 16' and a dip of 5.6' (eye at 10 m) it
    // is about -0.93 degrees.
    const double visibleAltitude = -(kHorizonRefraction + (a.sun.semiDiameterArcmin + c.dipArcmin) / 60.0);
    const TwilightLevel visible = levelOver(sunAltitude, sunSamples, visibleAltitude);
    c.riseVisible = bearingAt(visible.begin);
    c.setVisible = bearingAt(visible.end);
    if (a.sun.altitude > visibleAltitude) {
      c.reference = BearingReference::SunAtMoment;
      c.trueBearing = a.sun.azimuth;
    } else if (c.riseVisible) {
      c.reference = BearingReference::VisibleSunrise;
      c.trueBearing = c.riseVisible;
    }
    // The difference is wrapped to the shorter way round: true 2 and observed 358 degrees give +4,
    // not -356.
    if (c.trueBearing && request.observedBearing)
      c.compassError = degreesOf(eraAnpm((*c.trueBearing - *request.observedBearing) * ERFA_DD2R));
  }

  // The Moon: its upper limb against the horizon, its transit and phase.
  {
    MoonDay& m = a.moon;
    const TimeFunction upperLimb = [&](double h) {
      const Horizontal seen = sky.seen(sky.moon(h), h);
      // The radius goes from kilometres to astronomical units before the division by the distance.
      // Refraction is added here, so the crossings are sought at zero.
      return seen.altitude + degreesOf(std::asin(kMoonRadiusKm * 1000.0 / ERFA_DAU / seen.distance)) +
             kHorizonRefraction;
    };
    const std::vector<Sample> samples = monotoneSamples(upperLimb, 0.0, 24.0, kSampleStep);
    const std::vector<Crossing> crossings = crossingsOf(upperLimb, samples, 0.0, 0.0, 24.0);
    m.rise = firstCrossing(crossings, 1);
    // Unlike the Sun's evening crossing this is the first one down, and it may precede the rise.
    m.set = firstCrossing(crossings, -1);
    if (m.rise) m.riseAzimuth = sky.seen(sky.moon(*m.rise), *m.rise).azimuth;
    if (m.set) m.setAzimuth = sky.seen(sky.moon(*m.set), *m.set).azimuth;
    if (crossings.empty()) m.stay = upperLimb(0.0) > 0.0 ? LevelStay::Always : LevelStay::Never;
    m.transit = firstZeroUpward([&](double h) { return sky.hourAngle(sky.moon(h), h); }, 0.0, 24.0, kSampleStep);

    const Vector3 moonNow = sky.moon(moment);
    const Vector3 toEarth = {-moonNow[0], -moonNow[1], -moonNow[2]};
    const Vector3 toSun = {sunNow[0] - moonNow[0], sunNow[1] - moonNow[1], sunNow[2] - moonNow[2]};
    // The angle is taken at the Moon, between Earth and Sun: 0 lights the whole disc (1), 90
    // degrees half of it (0.5), 180 degrees none.
    m.illumination = (1.0 + std::cos(angleBetween(toEarth, toSun))) / 2.0;
    const Elongation elongation = moonElongation(terrestrialTime(momentUtc));
    m.elongation = elongation.angle;
    m.look = moonLookOf(m.elongation);
    m.ageDays = momentUtc - principalPhaseMoment(PrincipalPhase::NewMoon, momentUtc, -1, elongation);
    constexpr PrincipalPhase kPhases[] = {PrincipalPhase::NewMoon, PrincipalPhase::FirstQuarter,
                                          PrincipalPhase::FullMoon, PrincipalPhase::LastQuarter};
    for (std::size_t i = 0; i < 4; ++i) m.nextPhases[i] = {kPhases[i], principalPhaseMoment(kPhases[i], momentUtc, 1, elongation)};
    // Each phase was sought separately, so the array starts in the fixed order of kPhases; after a
    // first quarter, say, the full moon has to move to the front.
    std::sort(m.nextPhases.begin(), m.nextPhases.end(),
              [](const MoonPhaseMoment& x, const MoonPhaseMoment& y) { return x.julianDateUtc < y.julianDateUtc; });
  }
  return outcome;
}

}  // namespace sunrise
