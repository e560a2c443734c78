#include "solar/event_times.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/constants.h"
#include "common/numeric.h"
#include "solar/azimuth_search.h"
#include "solar/solar_position.h"

namespace sunrise {

LatitudeTrig latitudeTrig(double latitude) {
  return {std::sin(latitude * kDegree), std::cos(latitude * kDegree)};
}

// At latitude 0 and declination 0 only the depression is left: 50.3' gives a cosine of about
// -0.0146 and an hour angle of about 90.84 degrees, so the day is a little longer than 12 hours.
double hourAngleCosine(double sinDepression, const LatitudeTrig& latitude, const EventSun& sun) {
  return ((-sinDepression) - (latitude.sine * sun.sinDeclination)) / (latitude.cosine * sun.cosDeclination);
}

double sinCivilDepression(std::int16_t twilightCorrection) {
  return twilightCorrection == -7 ? kSinCivil7 : kSinCivil6;
}

// A NaN fails both comparisons and so counts as EventsComputed.
EventsOutcome polarTestOf(double riseCosine) {
  return riseCosine > 1.0    ? EventsOutcome::PolarNight
         : riseCosine < -1.0 ? EventsOutcome::PolarDay
                             : EventsOutcome::EventsComputed;
}

// A cosine of -0.5 has the arc 120 and gives 240 degrees, the same arc before noon. Exactly 1 or
// -1 passes the polar tests but still yields 0 here.
double riseHourAngleOf(double riseCosine) {
  const auto arc = ArcCosDeg(riseCosine);
  return arc ? 360.0 - *arc : 0.0;
}

double hourAngleOrZero(double cosine) { return ArcCosDeg(cosine).value_or(0.0); }

// The sum is not reduced to a day. The term in t grows to about 24 hours by the end of the year
// (0.06571 * 365 = 23.98), which is how an evening time can come out negative.
double localMeanTime(double hourAngle, const EventSun& sun) {
  return (((hourAngle / 15.0) + sun.rightAscension) - (kSiderealRate * sun.eventTime)) - kSiderealOffset;
}

double sunriseUTOf(double riseHourAngle, const EventSun& riseSun, double longitudeHours) {
  double ut = localMeanTime(riseHourAngle, riseSun) - longitudeHours;
  // At most one day is taken off or added, so the result lies in [0, 24) only for a value from -24
  // up to 48: 24.5 becomes 0.5 and -3 becomes 21.
  if (ut >= 24.0) ut -= 24.0;
  if (ut < 0.0) ut += 24.0;
  return ut;
}

double sunsetUTOf(double setHourAngle, const EventSun& setSun, double longitudeHours) {
  return localMeanTime(setHourAngle, setSun) - longitudeHours;
}

double sunriseMinuteOf(double sunriseUT) {
  double minute = roundEven((sunriseUT - trunc(sunriseUT)) * 60.0);
  // A UT of 5.995 gives 59.7, rounded to 60 and folded to 0. Nothing is carried from here, because
  // zoneHourOf finds the hour from the folded minute.
  if (minute >= 60.0) minute -= 60.0;
  return minute;
}

double sunsetMinuteOf(double sunsetUT) {
  // trunc leaves a negative fraction for a negative UT, and the added 60 turns it into the clock
  // minute: -5.25 gives -15 + 60 = 45, the minute of 18:45. A positive 18.5 gives 90, folded to 30
  // below.
  double minute = roundEven(((sunsetUT - trunc(sunsetUT)) * 60.0) + 60.0);
  if (minute >= 60.0) minute -= 60.0;
  // Reached when a positive fraction rounds up to a full hour: 60 + 60 = 120, less 60, is still
  // 60.
  if (minute == 60.0) minute = 0.0;
  return minute;
}

double zoneHourOf(double hourAngle, double longitudeHours, double localTimeOffset, double minute) {
  // Taking the minute off first leaves w close to a whole hour, and rounding absorbs the missing
  // right-ascension terms. With H = 270, longitude and offset both 1 hour and minute 5, w is
  // 29.917, then 5.917, and the hour is 6.
  double w = ((12.0 + ((hourAngle / 15.0) - longitudeHours)) + localTimeOffset) - (minute / 60.0);
  if (w >= 24.0) w -= 24.0;
  return roundEven(w);
}

// For a sunset hour angle of 100 degrees the arc is 6 hours 40 minutes; added to a sunrise at 5:30
// it gives 11 hours and 70 minutes, carried to 12:10.
ClockTime culminationOf(double setHourAngle, const ClockTime& sunrise) {
  const double arcMinutes = (setHourAngle / 15.0) * 60.0;
  const double arcHours = arcMinutes / 60.0;
  const double wholeHours = trunc(arcHours);
  const double restMinutes = (arcHours - wholeHours) * 60.0;
  ClockTime culmination;
  culmination.hour = wholeHours + sunrise.hour;
  if (culmination.hour >= 24.0) culmination.hour -= 24.0;
  culmination.minute = roundEven(restMinutes + sunrise.minute);
  if (culmination.minute >= 60.0) {
    culmination.minute -= 60.0;
    culmination.hour += 1.0;
  }
  return culmination;
}

double twilightMinutesOf(double twilightHourAngle, double setHourAngle) {
  // One degree of hour angle is four minutes, so a twilight at 100 degrees after a sunset at 92
  // lasts 32 minutes.
  return roundEven(((twilightHourAngle - setHourAngle) / 15.0) * 60.0);
}

double civilShownMinutesOf(double civilMinutes) { return civilMinutes < 0.0 ? 0.0 : civilMinutes; }

double nauticalPartMinutesOf(double nauticalMinutes, double civilMinutes) {
  const double part = nauticalMinutes - civilMinutes;
  return part < 0.0 ? 0.0 : part;
}

double astroPartMinutesOf(double astroMinutes, double nauticalMinutes) { return astroMinutes - nauticalMinutes; }

ClockTime twilightBeginOf(double sunriseTime, double twilightMinutes) {
  return splitClockTime(reduceClockHours(sunriseTime - (twilightMinutes / 60.0)));
}

ClockTime twilightEndOf(double sunsetTime, double twilightMinutes) {
  // A sunset at 23.5 with 90 minutes of twilight gives 25, reduced to 1:00.
  return splitClockTime(reduceClockHours(sunsetTime + (twilightMinutes / 60.0)));
}

double declinationAtSunrise(double declinationToday, double declinationRate, double sunriseTime) {
  return roundEven(roundEven(declinationToday, 15) + roundEven(sunriseTime * declinationRate, 15), 2);
}

double declinationAtSunriseUnroundedTerms(double declinationToday, double declinationRate, double sunriseTime) {
  return roundEven(declinationToday + sunriseTime * declinationRate, 2);
}

namespace {

// sin(declination k) for declinations of two decimals within +-30 degrees,
// the values the declination at sunrise takes, read from a table of the
// very sines (built once, on first use); any other value is computed.
// Inlined into the day's events, so that its rounding is one instruction
// where theirs is.
[[gnu::always_inline]] inline double sineOfDeclination(double declination) {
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

// riseAzimuthCosine with 1 / cos(phi k) formed by the caller, once for
// many days.
[[gnu::always_inline]] inline double azimuthCosineOf(double declination, double latitudeSecant) {
  return sineOfDeclination(declination) * latitudeSecant;
}

}  // namespace

double riseAzimuthCosine(double declination, const LatitudeTrig& latitude) {
  return azimuthCosineOf(declination, 1.0 / latitude.cosine);
}

// The search starts at -180 and normally stops at a negative A, so x = 0.6 gives about -53.13 and
// the azimuth 53.13. When no A qualifies it ends just above 180, which rounds to 180.
double riseAzimuthFromSearch(double a) { return std::fabs(roundEven(a, 2)); }

double riseAzimuthOf(double declination, const LatitudeTrig& latitude) {
  return riseAzimuthFromSearch(azimuthSearchFast(riseAzimuthCosine(declination, latitude)));
}

double riseAzimuthOf(double declination, double latitude) {
  return riseAzimuthOf(declination, latitudeTrig(latitude));
}

double shownRiseAzimuth(double riseAzimuth, bool southern) {
  return southern ? roundEven(180.0 - riseAzimuth, 2) : riseAzimuth;
}

namespace {

// The steps of a day's events after its polar tests, in the order they
// wait on each other. A day alone runs them one after the other; a run of
// days runs each step for all of its days before the next, so that the
// independent calls of different days overlap.

// The cosines of sunset and the three twilights, from the evening Sun.
[[gnu::always_inline]] inline void eveningCosines(std::int16_t twilightCorrection, const LatitudeTrig& phi,
                                                  const EventRules& rules, DayResult& r) {
  r.setCosine = hourAngleCosine(rules.sinSetDepression, phi, r.setSun);
  r.civilCosine = hourAngleCosine(sinCivilDepression(twilightCorrection), phi, r.setSun);
  r.nauticalCosine = hourAngleCosine(kSinNautical, phi, r.setSun);
  r.astroCosine = hourAngleCosine(kSinAstronomical, phi, r.setSun);
}

// The five hour angles from their cosines.
[[gnu::always_inline]] inline void hourAngles(DayResult& r) {
  r.riseHourAngle = riseHourAngleOf(r.riseCosine);
  r.setHourAngle = hourAngleOrZero(r.setCosine);
  r.civilHourAngle = hourAngleOrZero(r.civilCosine);
  r.nauticalHourAngle = hourAngleOrZero(r.nauticalCosine);
  r.astroHourAngle = hourAngleOrZero(r.astroCosine);
}

// Sunrise and sunset in UT and their minutes, and the twilight durations,
// from the hour angles; lambdaH is the longitude in hours.
[[gnu::always_inline]] inline void minutesFromHourAngles(double lambdaH, const EventRules& rules, DayResult& r) {
  r.sunriseUT = sunriseUTOf(r.riseHourAngle, r.riseSun, lambdaH);
  r.sunrise.minute = sunriseMinuteOf(r.sunriseUT);

  // Twilight durations from sunset.
  r.civilMinutes = twilightMinutesOf(r.civilHourAngle, r.setHourAngle);
  r.nauticalMinutes = twilightMinutesOf(r.nauticalHourAngle, r.setHourAngle);
  r.astroMinutes = twilightMinutesOf(r.astroHourAngle, r.setHourAngle);
  r.civilShownMinutes = civilShownMinutesOf(r.civilMinutes);
  r.nauticalPartMinutes = nauticalPartMinutesOf(r.nauticalMinutes, r.civilMinutes);
  r.astroPartMinutes = astroPartMinutesOf(r.astroMinutes, r.nauticalMinutes);
  if (rules.clampAstroPart && r.astroPartMinutes < 0.0) r.astroPartMinutes = 0.0;

  // Sunset.
  r.sunsetUT = sunsetUTOf(r.setHourAngle, r.setSun, lambdaH);
  r.sunset.minute = sunsetMinuteOf(r.sunsetUT);
}

// The zone times of sunrise and sunset (z: the zone plus summer time,
// hours), the day's length, the culmination and the declination at
// sunrise, from the hour angles and minutes.
[[gnu::always_inline]] inline void zoneTimesFromMinutes(double lambdaH, double z, const EventRules& rules,
                                                        DayResult& r) {
  r.sunrise.hour = zoneHourOf(r.riseHourAngle, lambdaH, z, r.sunrise.minute);
  r.sunset.hour = zoneHourOf(r.setHourAngle, lambdaH, z, r.sunset.minute);
  r.sunriseTime = hoursOf(r.sunrise.hour, r.sunrise.minute);
  r.sunsetTime = hoursOf(r.sunset.hour, r.sunset.minute);

  const DayLength length = dayLengthOf(r.sunrise, r.sunset);
  r.dayLengthHours = length.hours;
  r.dayLengthMinutes = length.minutes;
  r.culmination = culminationOf(r.setHourAngle, r.sunrise);

  r.declination = rules.roundTermsOfDeclination
                      ? declinationAtSunrise(r.declinationToday, r.declinationRate, r.sunriseTime)
                      : declinationAtSunriseUnroundedTerms(r.declinationToday, r.declinationRate, r.sunriseTime);
}

// Twilight beginnings and ends.
[[gnu::always_inline]] inline void twilightClockTimes(DayResult& r) {
  r.civilBegin = twilightBeginOf(r.sunriseTime, r.civilMinutes);
  r.civilEnd = twilightEndOf(r.sunsetTime, r.civilMinutes);
  r.nauticalBegin = twilightBeginOf(r.sunriseTime, r.nauticalMinutes);
  r.nauticalEnd = twilightEndOf(r.sunsetTime, r.nauticalMinutes);
  r.astroBegin = twilightBeginOf(r.sunriseTime, r.astroMinutes);
  r.astroEnd = twilightEndOf(r.sunsetTime, r.astroMinutes);
}

}  // namespace

// Compiled twice: processors with SSE4.1 (nearly all in use) round with one
// instruction, where others call the maths library; the results are the
// same bits. The loader picks the version once. The functions above are
// inlined into both versions (flatten: all of them, however long the
// whole becomes).
SUNRISE_ROUNDING_CLONES [[gnu::flatten]] EventsOutcome computeEvents(const ObserverInput& input,
                                                                     const LatitudeTrig& phi, const EventSun& evening,
                                                                     DayResult& r, const EventRules& rules) {
  // Polar tests, from the morning Sun.
  r.riseCosine = hourAngleCosine(kSinRiseAltitude, phi, r.riseSun);
  const EventsOutcome outcome = polarTestOf(r.riseCosine);
  if (outcome != EventsOutcome::EventsComputed && rules.stopAtPolarTests) return outcome;

  // The evening Sun serves sunset and all three twilights.
  r.setSun = evening;
  eveningCosines(input.twilightCorrection, phi, rules, r);
  hourAngles(r);
  minutesFromHourAngles(input.longitudeHours, rules, r);
  zoneTimesFromMinutes(input.longitudeHours, input.localTimeOffset, rules, r);
  if (rules.riseAzimuth) r.riseAzimuth = riseAzimuthOf(r.declination, phi);
  twilightClockTimes(r);
  return outcome;
}

// The azimuth searches of a run of days go side by side this many at a time.
constexpr std::size_t kAzimuthsAtOnce = 64;

SUNRISE_ROUNDING_CLONES
void computeEventsOfDays(const ObserverInput& input, const LatitudeTrig& latitude, std::span<DayResult* const> days,
                         std::span<const double> localTimeOffsets, const EventRules& rules) {
  // Copies, which no store into the days can change, so that they stay in
  // registers.
  const LatitudeTrig phi = latitude;
  const double secant = 1.0 / phi.cosine;
  for (DayResult* r : days) {
    r->riseCosine = hourAngleCosine(kSinRiseAltitude, phi, r->riseSun);
    eveningCosines(input.twilightCorrection, phi, rules, *r);
  }
  for (DayResult* r : days) hourAngles(*r);
  for (std::size_t i = 0; i < days.size(); ++i) {
    minutesFromHourAngles(input.longitudeHours, rules, *days[i]);
    zoneTimesFromMinutes(input.longitudeHours, localTimeOffsets[i], rules, *days[i]);
  }
  for (std::size_t done = 0; rules.riseAzimuth && done < days.size(); done += kAzimuthsAtOnce) {
    const std::size_t n = days.size() - done < kAzimuthsAtOnce ? days.size() - done : kAzimuthsAtOnce;
    double x[kAzimuthsAtOnce], a[kAzimuthsAtOnce];
    for (std::size_t i = 0; i < n; ++i) x[i] = azimuthCosineOf(days[done + i]->declination, secant);
    azimuthSearchesFast(std::span(x, n), std::span(a, n));
    for (std::size_t i = 0; i < n; ++i) days[done + i]->riseAzimuth = riseAzimuthFromSearch(a[i]);
  }
  for (DayResult* r : days) twilightClockTimes(*r);
}

}  // namespace sunrise
