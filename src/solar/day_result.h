#pragma once

#include <compare>
#include <cstdint>
#include <string_view>

namespace sunrise {

// The Sun for one event of the event model.
struct EventSun {
  double eventTime = 0.0;       // day of the year plus a fraction of a day
  double meanAnomaly = 0.0;     // degrees, not reduced
  double trueLongitude = 0.0;   // degrees
  double rightAscension = 0.0;  // hours
  double sinDeclination = 0.0;
  double cosDeclination = 0.0;

  bool operator==(const EventSun&) const = default;
};

// A time of day as the window shows it: hour and minute, whole numbers
// held as doubles. The hour may be 24 where an event in the last half hour
// before midnight was rounded up (the display shows it as 0). Ordered by
// the hour, then the minute.
struct ClockTime {
  double hour = 0.0;
  double minute = 0.0;

  auto operator<=>(const ClockTime&) const = default;
};

enum class DayKind {
  Normal,
  PolarNight,
  PolarDay,
  TwilightNight,
  WhiteNights,
  WhiteTwilightDay,
  TwilightDay,
};

// The kind's name as written in machine-readable output ("PolarNight").
std::string_view dayKindName(DayKind kind);

// Everything computed for one date at one place. Every number starts at 0,
// as in a freshly opened window; a computation that stops early (polar
// night or polar day) leaves the later fields as they were.
// Times of day are hours; the clock times are zone time.
struct DayResult {
  // Calendar.
  std::int16_t leapTerm = 0;   // 2 in a common year, 1 in a leap year
  std::int16_t dayOfYear = 0;  // 1 for January 1
  double julianDate = 0.0;     // Julian date of 0 h UT of the date
  double epochDay = 0.0;       // julianDate - 0.5 - 2451545
  double epochDayNext = 0.0;   // epochDay + 1

  // Solar position.
  double declinationToday = 0.0;     // degrees
  double declinationTomorrow = 0.0;  // degrees
  double declinationRate = 0.0;      // degrees per hour
  EventSun riseSun;                  // morning event
  EventSun setSun;                   // evening event

  // Event times.
  double riseCosine = 0.0;
  double setCosine = 0.0;
  double civilCosine = 0.0;
  double nauticalCosine = 0.0;
  double astroCosine = 0.0;
  double riseHourAngle = 0.0;      // degrees
  double setHourAngle = 0.0;       // degrees
  double civilHourAngle = 0.0;     // degrees
  double nauticalHourAngle = 0.0;  // degrees
  double astroHourAngle = 0.0;     // degrees
  double sunriseUT = 0.0;          // hours UT, in [0, 24)
  double sunsetUT = 0.0;           // hours UT, not reduced
  ClockTime sunrise;
  ClockTime sunset;
  double sunriseTime = 0.0;        // hour + minute / 60
  double sunsetTime = 0.0;         // hour + minute / 60
  std::int16_t dayLengthHours = 0;
  std::int16_t dayLengthMinutes = 0;
  ClockTime culmination;
  double civilMinutes = 0.0;       // from sunset to the end of the twilight
  double nauticalMinutes = 0.0;
  double astroMinutes = 0.0;
  double civilShownMinutes = 0.0;    // civil, 0 when negative
  double nauticalPartMinutes = 0.0;  // nautical without civil, 0 when negative
  double astroPartMinutes = 0.0;     // astronomical without nautical
  ClockTime civilBegin;
  ClockTime civilEnd;
  ClockTime nauticalBegin;
  ClockTime nauticalEnd;
  ClockTime astroBegin;
  ClockTime astroEnd;
  double declination = 0.0;  // at sunrise, degrees, two decimals
  double riseAzimuth = 0.0;  // degrees from the meridian, two decimals

  // Classification.
  DayKind kind = DayKind::Normal;
  double criticalAltitude = 0.0;  // degrees
  bool nauticalAllNight = false;
  bool astroAllNight = false;

  bool operator==(const DayResult&) const = default;
};

}  // namespace sunrise
