#include "solar/event_times.h"

#include <cmath>
#include <cstddef>

#include "common/constants.h"
#include "common/numeric.h"
#include "solar/azimuth_search.h"
#include "solar/solar_position.h"

namespace sunrise {

LatitudeTrig latitudeTrig(double latitude) {
  return {std::sin(latitude * kDegree), std::cos(latitude * kDegree)};
}

double hourAngleCosine(double sinDepression, const LatitudeTrig& latitude, const EventSun& sun) {
  return ((-sinDepression) - (latitude.sine * sun.sinDeclination)) / (latitude.cosine * sun.cosDeclination);
}

double hourAngleOrZero(double cosine) { return ArcCosDeg(cosine).value_or(0.0); }

double localMeanTime(double hourAngle, const EventSun& sun) {
  return (((hourAngle / 15.0) + sun.rightAscension) - (kSiderealRate * sun.eventTime)) - kSiderealOffset;
}

double sunriseMinuteOf(double sunriseUT) {
  double minute = roundEven((sunriseUT - trunc(sunriseUT)) * 60.0);
  if (minute >= 60.0) minute -= 60.0;
  return minute;
}

double sunsetMinuteOf(double sunsetUT) {
  double minute = roundEven(((sunsetUT - trunc(sunsetUT)) * 60.0) + 60.0);
  if (minute >= 60.0) minute -= 60.0;
  if (minute == 60.0) minute = 0.0;
  return minute;
}

double zoneHourOf(double hourAngle, double longitudeHours, double localTimeOffset, double minute) {
  double w = ((12.0 + ((hourAngle / 15.0) - longitudeHours)) + localTimeOffset) - (minute / 60.0);
  if (w >= 24.0) w -= 24.0;
  return roundEven(w);
}

double riseAzimuthOf(double declination, double latitude) {
  return riseAzimuthOf(declination, latitudeTrig(latitude));
}

namespace {

// sin(declination k) for declinations of two decimals within +-30 degrees,
// the values the declination at sunrise takes, read from a table of the
// very sines (built once, on first use); any other value is computed.
double sineOfDeclination(double declination) {
  constexpr int kHundredths = 3000;
  struct Table {
    double declination[2 * kHundredths + 1];
    double sine[2 * kHundredths + 1];
  };
  static const Table* const table = [] {
    auto* t = new Table;
    for (int n = -kHundredths; n <= kHundredths; ++n) {
      const double value = roundEven(n / 100.0, 2);
      t->declination[n + kHundredths] = value;
      t->sine[n + kHundredths] = std::sin(value * kDegree);
    }
    return t;
  }();
  const double hundredths = roundEven(declination * 100.0);
  if (hundredths >= -kHundredths && hundredths <= kHundredths) {
    const auto index = static_cast<std::size_t>(hundredths + kHundredths);
    if (table->declination[index] == declination && std::signbit(declination) == std::signbit(table->declination[index]))
      return table->sine[index];
  }
  return std::sin(declination * kDegree);
}

}  // namespace

double riseAzimuthCosine(double declination, const LatitudeTrig& latitude) {
  return sineOfDeclination(declination) * (1.0 / latitude.cosine);
}

double riseAzimuthFromSearch(double a) { return std::fabs(roundEven(a, 2)); }

double riseAzimuthOf(double declination, const LatitudeTrig& latitude) {
  return riseAzimuthFromSearch(azimuthSearchFast(riseAzimuthCosine(declination, latitude)));
}

namespace {

// Sine of the civil-twilight depression for the correction typed by the
// user: 7 degrees for -7, otherwise (and as typed at start) 6 degrees.
double civilDepression(std::int16_t correction) {
  return correction == -7 ? kSinCivil7 : kSinCivil6;
}

double twilightMinutes(double twilightHourAngle, double setHourAngle) {
  return roundEven(((twilightHourAngle - setHourAngle) / 15.0) * 60.0);
}

void storeClockTime(double hours, double& hour, double& minute) {
  const ClockTime time = splitClockTime(hours);
  hour = time.hour;
  minute = time.minute;
}

}  // namespace

// Compiled twice: processors with SSE4.1 (nearly all in use) round with one
// instruction, where others call the maths library; the results are the
// same bits. The loader picks the version once.
SUNRISE_ROUNDING_CLONES
EventsOutcome computeEvents(const ObserverInput& input, const LatitudeTrig& phi, const EventSun& evening,
                            DayResult& r, const EventRules& rules) {
  const double lambdaH = input.longitudeHours;
  const double z = input.localTimeOffset;

  // Polar tests and sunrise, from the morning Sun.
  r.riseCosine = hourAngleCosine(kSinRiseAltitude, phi, r.riseSun);
  const EventsOutcome outcome = r.riseCosine > 1.0    ? EventsOutcome::PolarNight
                                : r.riseCosine < -1.0 ? EventsOutcome::PolarDay
                                                      : EventsOutcome::EventsComputed;
  if (outcome != EventsOutcome::EventsComputed && rules.stopAtPolarTests) return outcome;

  const auto riseArc = ArcCosDeg(r.riseCosine);
  r.riseHourAngle = riseArc ? 360.0 - *riseArc : 0.0;
  r.sunriseUT = localMeanTime(r.riseHourAngle, r.riseSun) - lambdaH;
  if (r.sunriseUT >= 24.0) r.sunriseUT -= 24.0;
  if (r.sunriseUT < 0.0) r.sunriseUT += 24.0;
  r.sunriseMinute = sunriseMinuteOf(r.sunriseUT);

  // The evening Sun serves sunset and all three twilights.
  r.setSun = evening;
  r.setCosine = hourAngleCosine(rules.sinSetDepression, phi, r.setSun);
  r.civilCosine = hourAngleCosine(civilDepression(input.twilightCorrection), phi, r.setSun);
  r.nauticalCosine = hourAngleCosine(kSinNautical, phi, r.setSun);
  r.astroCosine = hourAngleCosine(kSinAstronomical, phi, r.setSun);
  r.setHourAngle = hourAngleOrZero(r.setCosine);
  r.civilHourAngle = hourAngleOrZero(r.civilCosine);
  r.nauticalHourAngle = hourAngleOrZero(r.nauticalCosine);
  r.astroHourAngle = hourAngleOrZero(r.astroCosine);

  // Twilight durations from sunset, in minutes.
  r.civilMinutes = twilightMinutes(r.civilHourAngle, r.setHourAngle);
  r.nauticalMinutes = twilightMinutes(r.nauticalHourAngle, r.setHourAngle);
  r.astroMinutes = twilightMinutes(r.astroHourAngle, r.setHourAngle);
  r.nauticalPartMinutes = r.nauticalMinutes - r.civilMinutes;
  r.astroPartMinutes = r.astroMinutes - r.nauticalMinutes;
  r.civilShownMinutes = r.civilMinutes < 0.0 ? 0.0 : r.civilMinutes;
  if (r.nauticalPartMinutes < 0.0) r.nauticalPartMinutes = 0.0;
  if (rules.clampAstroPart && r.astroPartMinutes < 0.0) r.astroPartMinutes = 0.0;

  // Sunset.
  r.sunsetUT = localMeanTime(r.setHourAngle, r.setSun) - lambdaH;
  r.sunsetMinute = sunsetMinuteOf(r.sunsetUT);

  // Zone-time hours.
  r.sunriseHour = zoneHourOf(r.riseHourAngle, lambdaH, z, r.sunriseMinute);
  r.sunsetHour = zoneHourOf(r.setHourAngle, lambdaH, z, r.sunsetMinute);

  // Day length; a sunset after midnight would make it negative.
  r.dayLengthHours = toInt16(r.sunsetHour - r.sunriseHour).value_or(r.dayLengthHours);
  if (r.sunriseMinute > r.sunsetMinute) {
    r.dayLengthMinutes = toInt16((60.0 + r.sunsetMinute) - r.sunriseMinute).value_or(r.dayLengthMinutes);
    r.dayLengthHours = static_cast<std::int16_t>(r.dayLengthHours - 1);
  } else {
    r.dayLengthMinutes = toInt16(r.sunsetMinute - r.sunriseMinute).value_or(r.dayLengthMinutes);
  }
  if (r.dayLengthHours < 0) r.dayLengthHours = static_cast<std::int16_t>(r.dayLengthHours + 24);

  // Culmination: sunrise plus the evening half-day arc.
  const double arcMinutes = (r.setHourAngle / 15.0) * 60.0;
  const double arcHours = arcMinutes / 60.0;
  const double wholeHours = trunc(arcHours);
  const double restMinutes = (arcHours - wholeHours) * 60.0;
  r.culminationHour = wholeHours + r.sunriseHour;
  if (r.culminationHour >= 24.0) r.culminationHour -= 24.0;
  r.culminationMinute = roundEven(restMinutes + r.sunriseMinute);
  if (r.culminationMinute >= 60.0) {
    r.culminationMinute -= 60.0;
    r.culminationHour += 1.0;
  }

  // Declination at sunrise, interpolated from the declination model.
  if (rules.roundTermsOfDeclination) {
    r.declination = roundEven(
        roundEven(r.declinationToday, 15) +
            roundEven(((r.sunriseMinute / 60.0) + r.sunriseHour) * r.declinationRate, 15),
        2);
  } else {
    r.declination = roundEven(r.declinationToday + ((r.sunriseMinute / 60.0) + r.sunriseHour) * r.declinationRate, 2);
  }
  r.riseAzimuth = riseAzimuthOf(r.declination, phi);

  // Twilight beginnings and ends.
  r.sunriseTime = (r.sunriseMinute / 60.0) + r.sunriseHour;
  r.sunsetTime = (r.sunsetMinute / 60.0) + r.sunsetHour;
  const double civil = r.civilMinutes / 60.0;
  const double nautical = r.nauticalMinutes / 60.0;
  const double astro = r.astroMinutes / 60.0;
  storeClockTime(reduceClockHours(r.sunriseTime - civil), r.civilBeginHour, r.civilBeginMinute);
  storeClockTime(reduceClockHours(civil + r.sunsetTime), r.civilEndHour, r.civilEndMinute);
  storeClockTime(reduceClockHours(r.sunriseTime - nautical), r.nauticalBeginHour, r.nauticalBeginMinute);
  storeClockTime(reduceClockHours(r.sunsetTime + nautical), r.nauticalEndHour, r.nauticalEndMinute);
  storeClockTime(reduceClockHours(r.sunriseTime - astro), r.astroBeginHour, r.astroBeginMinute);
  storeClockTime(reduceClockHours(r.sunsetTime + astro), r.astroEndHour, r.astroEndMinute);

  return outcome;
}

}  // namespace sunrise
