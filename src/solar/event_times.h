#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "common/constants.h"
#include "common/numeric.h"
#include "solar/day_result.h"
#include "solar/observer_input.h"

// Times of sunrise, sunset, culmination and twilights by the hour-angle
// method of the Almanac for Computers, with the day length, the twilight
// durations, the declination at sunrise and the azimuth of sunrise. One
// function per quantity; computeEvents composes them for one day.
//
// Units throughout: angles in degrees (k = kDegree converts them for the
// trigonometric functions), times of day in decimal hours, Universal Time
// where the name says UT and zone time otherwise, minutes whole numbers
// held as doubles. Every expression is evaluated in the order written in
// its comment.
namespace sunrise {

// What the polar tests of a day decided.
enum class EventsOutcome { PolarNight, PolarDay, EventsComputed };

// Sine and cosine of the observer's latitude phi (degrees), sin(phi k) and
// cos(phi k), formed once for the five hour angles and the azimuth of a day.
struct LatitudeTrig {
  double sine = 0.0;
  double cosine = 0.0;
};
LatitudeTrig latitudeTrig(double latitude);

// ---------------------------------------------------------------------------
// Cosines and hour angles

// Cosine of the hour angle at which the Sun's centre stands at the altitude
// whose sine is -sinDepression: ((-X) - sin(phi) S) / (cos(phi) C), with S, C
// the sine and cosine of the declination of the event's Sun.
double hourAngleCosine(double sinDepression, const LatitudeTrig& latitude, const EventSun& sun);

// Sine of the civil-twilight depression for the correction typed by the
// user: 7 degrees for -7, otherwise (and as typed at start) 6 degrees.
double sinCivilDepression(std::int16_t twilightCorrection);

// The polar tests on the sunrise cosine: above 1 the Sun does not rise,
// below -1 it does not set. Exactly 1 or -1 is neither (strict tests).
EventsOutcome polarTestOf(double riseCosine);

// Hour angle of sunrise in degrees, in (180, 360): 360 - arc cosine of the
// sunrise cosine, or 0 where the cosine lies outside (-1, 1).
double riseHourAngleOf(double riseCosine);

// Hour angle in degrees from its cosine, in (0, 180): the arc cosine, or 0
// where the cosine lies outside (-1, 1) and the Sun never reaches the
// altitude. Sunset and the three twilights.
double hourAngleOrZero(double cosine);

// ---------------------------------------------------------------------------
// Sunrise and sunset

// Local mean time of an event in hours: H / 15 + RA - 0.06571 t - 6.622,
// with the hour angle H in degrees and RA (hours), t (days) of the event's Sun.
double localMeanTime(double hourAngle, const EventSun& sun);

// UT of sunrise in hours, in [0, 24): the local mean time of the sunrise
// hour angle (degrees) less the longitude in hours (east positive), less 24
// once when 24 or more, then plus 24 once when negative.
double sunriseUTOf(double riseHourAngle, const EventSun& riseSun, double longitudeHours);

// UT of sunset in hours: the local mean time of the sunset hour angle
// (degrees) less the longitude in hours. Not reduced; often negative.
double sunsetUTOf(double setHourAngle, const EventSun& setSun, double longitudeHours);

// Minute of sunrise from its UT in [0, 24): the rounded fraction of the
// hour, 60 folded to 0.
double sunriseMinuteOf(double sunriseUT);

// Minute of sunset from its unreduced (often negative) UT: the rounded
// fraction of the hour plus 60, folded into 0..59.
double sunsetMinuteOf(double sunsetUT);

// Zone-time hour of an event, taken from its hour angle alone (degrees)
// without the right-ascension terms: w = 12 + H / 15 - lambdaH + Z - minute / 60,
// less 24 once when 24 or more, rounded (ties to even). May give 24.
// lambdaH: longitude in hours, east positive; Z: zone plus summer time, hours.
double zoneHourOf(double hourAngle, double longitudeHours, double localTimeOffset, double minute);

// Whether a day that passed the polar tests has no sunset: the evening Sun
// stays above the sunset's altitude, so its cosine is -1 or below and its
// hour angle 0, and the "sunset" the hour-angle formulas give falls on the
// meridian. The Sun set in the small hours, rose again and sets no more
// until the polar day is over: the first day of a polar day.
inline bool sunDoesNotSet(double setCosine) { return setCosine <= -1.0; }

// Whether a twilight's beginning and end happen at all: its cosine lies
// strictly between -1 and 1. Outside, the Sun stays above the twilight's
// altitude all night (below -1) or never rises to it (above 1).
inline bool twilightHappens(double cosine) { return cosine > -1.0 && cosine < 1.0; }

// ---------------------------------------------------------------------------
// Clock times

// Decimal hours of an hour and minute: minute / 60 + hour.
inline double hoursOf(double hour, double minute) { return (minute / 60.0) + hour; }

// Splits decimal hours into hour = floor(v) and minute = roundEven of the
// fraction times 60, a minute of 60 carried into the hour (which may reach 24).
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

// Twilight beginnings and ends, in hours: a negative value gets 24 added,
// then one of 24 or more gets 24 subtracted, so that a twilight beginning
// before or ending after midnight never shows a negative hour.
inline double reduceClockHours(double hours) {
  if (hours < 0.0) hours += 24.0;
  if (hours >= 24.0) hours -= 24.0;
  return hours;
}

// The hour as a clock shows it: an event in the last half hour before
// midnight whose hour was rounded up to 24 is at 0 of the next day.
inline double shownClockHour(double hour) { return hour == 24.0 ? 0.0 : hour; }

// ---------------------------------------------------------------------------
// Day length and culmination

// Length of the day from zone-time sunrise to sunset (hours and minutes),
// 16-bit integers: sunset hour less sunrise hour, the minutes borrowing an
// hour when the sunrise minute is the larger; a sunset after midnight (a
// negative length) gets 24 hours added.
struct DayLength {
  std::int16_t hours = 0;
  std::int16_t minutes = 0;
};
// The hour and minute differences lie within a day, far inside the 16-bit
// range, so toInt16 always has a value here.
inline DayLength dayLengthOf(const ClockTime& sunrise, const ClockTime& sunset) {
  DayLength length;
  length.hours = toInt16(sunset.hour - sunrise.hour).value_or(0);
  if (sunrise.minute > sunset.minute) {
    length.minutes = toInt16((60.0 + sunset.minute) - sunrise.minute).value_or(0);
    length.hours = static_cast<std::int16_t>(length.hours - 1);
  } else {
    length.minutes = toInt16(sunset.minute - sunrise.minute).value_or(0);
  }
  if (length.hours < 0) length.hours = static_cast<std::int16_t>(length.hours + 24);
  return length;
}

// Culmination in zone time: sunrise plus the evening half-day arc
// H / 15 hours (H the sunset hour angle, degrees), split into its whole hours
// and the minutes left. The hour is reduced by 24 once before the minute is
// rounded; a minute of 60 or more then carries into the hour, which is not
// reduced again.
ClockTime culminationOf(double setHourAngle, const ClockTime& sunrise);

// ---------------------------------------------------------------------------
// Twilights

// Minutes from sunset to the end of a twilight: roundEven((Ht - Hs) / 15 * 60)
// with the hour angles in degrees. Negative when the twilight's hour angle
// is 0 (the twilight lasts all night).
double twilightMinutesOf(double twilightHourAngle, double setHourAngle);

// The civil duration as shown: civilMinutes, or 0 when negative.
double civilShownMinutesOf(double civilMinutes);

// Nautical twilight without the civil: nautical less civil minutes, 0 when
// negative.
double nauticalPartMinutesOf(double nauticalMinutes, double civilMinutes);

// Astronomical twilight without the nautical: astronomical less nautical
// minutes, with its sign (the year table clamps it; see EventRules).
double astroPartMinutesOf(double astroMinutes, double nauticalMinutes);

// Beginning of a morning twilight: sunrise (decimal hours, zone time) less
// the evening twilight's minutes / 60, reduced into the day and split.
ClockTime twilightBeginOf(double sunriseTime, double twilightMinutes);

// End of an evening twilight: sunset (decimal hours, zone time) plus the
// twilight's minutes / 60, reduced into the day and split.
ClockTime twilightEndOf(double sunsetTime, double twilightMinutes);

// ---------------------------------------------------------------------------
// Declination and azimuth at sunrise

// Declination at sunrise in degrees, two decimals, interpolated from the
// declination model: today (degrees at 0 h) plus the zone-time sunrise in
// decimal hours times the rate (degrees per hour). The Compute command
// rounds both terms to 15 decimals before adding them.
double declinationAtSunrise(double declinationToday, double declinationRate, double sunriseTime);

// The same as the year table forms it, from its two-decimal declination and
// rate, the terms added as they are.
double declinationAtSunriseUnroundedTerms(double declinationToday, double declinationRate, double sunriseTime);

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

// The azimuth of sunrise (degrees from the north, two decimals) as the
// window, the report and the CSV show it after the latitude's name: as it
// is, or for a southern latitude (the name "S", ObserverInput::southern)
// reckoned from the south, roundEven(180 - azimuth, 2).
double shownRiseAzimuth(double riseAzimuth, bool southern);

// ---------------------------------------------------------------------------
// One day

// The rules by which the year table's days differ from the Compute
// command's; the default ones are the Compute command's.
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
  // The azimuth of sunrise is found here; the year tables of many places
  // look it up in their latitude's table instead (report/year_tables.h).
  bool riseAzimuth = true;
};

// Fills the event fields of result from the observer's place and offset,
// the latitude's sine and cosine, the evening Sun (eventSun at 18 h of the
// day) and the calendar and solar-position fields already in result
// (dayOfYear, declinationToday, declinationRate, riseSun). Decides polar
// night and polar day from the sunrise cosine first; for those only
// riseCosine is new (unless rules go on through them). Otherwise keeps the
// evening Sun as setSun and computes every event time, the twilight
// durations, the declination at sunrise and the azimuth of sunrise.
EventsOutcome computeEvents(const ObserverInput& input, const LatitudeTrig& latitude, const EventSun& evening,
                            DayResult& result, const EventRules& rules = {});

// computeEvents for a run of days at one place by rules that go on through
// polar days and nights (stopAtPolarTests false), to the same bits: each
// day's evening Sun already in its setSun, and its zone plus summer time
// (hours) in localTimeOffsets instead of input's. Each step runs for every
// day before the next, so that the calls of different days overlap. The
// outcome of a day is polarTestOf(riseCosine).
void computeEventsOfDays(const ObserverInput& input, const LatitudeTrig& latitude, std::span<DayResult* const> days,
                         std::span<const double> localTimeOffsets, const EventRules& rules);

}  // namespace sunrise
