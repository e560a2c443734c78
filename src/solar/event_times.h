#pragma once

#include "common/constants.h"
#include "common/numeric.h"
#include "solar/observer_input.h"
#include "solar/day_result.h"

// Times of sunrise, sunset, culmination and twilights by the hour-angle
// method of the Almanac for Computers, with the declination at sunrise and
// the azimuth of sunrise.
namespace sunrise {

enum class EventsOutcome { PolarNight, PolarDay, EventsComputed };

// Sine and cosine of the observer's latitude phi (degrees), sin(phi k) and
// cos(phi k), formed once for the five hour angles and the azimuth of a day.
struct LatitudeTrig {
  double sine = 0.0;
  double cosine = 0.0;
};
LatitudeTrig latitudeTrig(double latitude);

// Cosine of the hour angle at which the Sun's centre stands at the altitude
// whose sine is -sinDepression: ((-X) - sin(phi) S) / (cos(phi) C), with S, C
// the sine and cosine of the declination of the event's Sun.
double hourAngleCosine(double sinDepression, const LatitudeTrig& latitude, const EventSun& sun);

// Hour angle in degrees from its cosine: the arc cosine, or 0 where the
// cosine lies outside (-1, 1) and the Sun never reaches the altitude.
double hourAngleOrZero(double cosine);

// Local mean time of an event in hours: H / 15 + RA - 0.06571 t - 6.622,
// with the hour angle H in degrees and RA, t of the event's Sun.
double localMeanTime(double hourAngle, const EventSun& sun);

// Minute of sunrise from its UT in [0, 24): the rounded fraction of the
// hour, 60 folded to 0.
double sunriseMinuteOf(double sunriseUT);

// Minute of sunset from its unreduced (often negative) UT: the rounded
// fraction of the hour plus 60, folded into 0..59.
double sunsetMinuteOf(double sunsetUT);

// Zone-time hour of an event, taken from its hour angle alone (degrees)
// without the right-ascension terms: w = 12 + H / 15 - lambdaH + Z - minute / 60,
// less 24 once when 24 or more, rounded (ties to even). May give 24.
double zoneHourOf(double hourAngle, double longitudeHours, double localTimeOffset, double minute);

// The value the azimuth search is run for: x = sin(declination k) (1 / cos(phi k)),
// the declination in degrees.
double riseAzimuthCosine(double declination, const LatitudeTrig& latitude);

// Azimuth of sunrise in degrees from the meridian, two decimals, from the A
// that the azimuth search stopped at: |roundEven(A, 2)|.
double riseAzimuthFromSearch(double a);

// Azimuth of sunrise in degrees from the meridian, two decimals, for the
// declination at sunrise and the latitude (degrees), by the fast form of
// the search (azimuth_search.h).
double riseAzimuthOf(double declination, const LatitudeTrig& latitude);
double riseAzimuthOf(double declination, double latitude);

// Twilight beginnings: a negative hour value gets 24 added, then one of
// 24 or more gets 24 subtracted. Ends are reduced the same way, so that a
// twilight ending after midnight never shows a negative hour.
inline double reduceClockHours(double hours) {
  if (hours < 0.0) hours += 24.0;
  if (hours >= 24.0) hours -= 24.0;
  return hours;
}

// Splits decimal hours into hour = floor(v) and minute = roundEven of the
// fraction times 60, a minute of 60 carried into the hour (which may reach 24).
struct ClockTime {
  double hour = 0.0;
  double minute = 0.0;
};
// The hour as a clock shows it: an event in the last half hour before
// midnight whose hour was rounded up to 24 is at 0 of the next day.
inline double shownClockHour(double hour) { return hour == 24.0 ? 0.0 : hour; }

inline ClockTime splitClockTime(double hours) {
  ClockTime time;
  time.hour = floor(hours);
  time.minute = roundEven((hours - time.hour) * 60.0);
  if (time.minute == 60.0) {
    time.minute = 0.0;
    time.hour += 1.0;
  }
  return time;
}

// Fills the event fields of result from the observer's place and offset,
// the latitude's sine and cosine, the evening Sun (eventSun at 18 h of the
// day) and the calendar and solar-position fields already in result
// (dayOfYear, declinationToday, declinationRate, riseSun). Decides polar
// night and polar day from the sunrise cosine first; for those only
// riseCosine is new. Otherwise keeps the evening Sun as setSun and computes
// every event time, the twilight durations, the declination at sunrise and
// the azimuth of sunrise.
//
// The year table computes its days by slightly different rules, which
// rules selects; the default ones are the Compute command's.
struct EventRules {
  // Sine of the Sun's depression at sunset: 51' for the Compute command,
  // the 50.3' of sunrise for the year table.
  double sinSetDepression = kSinSetAltitude;
  // The year table goes on through polar days and nights (their hour
  // angles are 0) instead of stopping at the polar tests.
  bool stopAtPolarTests = true;
  // The year table shows no negative astronomical part.
  bool clampAstroPart = false;
  // Declination at sunrise: the Compute command rounds both terms to 15
  // decimals first; the year table adds its two-decimal declination and
  // rate as they are.
  bool roundTermsOfDeclination = true;
};

EventsOutcome computeEvents(const ObserverInput& input, const LatitudeTrig& latitude, const EventSun& evening,
                            DayResult& result, const EventRules& rules = {});

}  // namespace sunrise
