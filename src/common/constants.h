#pragma once

// Named constants of the solar computation. Every value is used exactly as
// written here: the figures the program shows were fixed with these decimal
// forms, not with the exact double values of pi or pi/180.
namespace sunrise {

// Degrees to radians (multiply) and radians to degrees (divide). Slightly
// below pi/180, so cos(90 * kDegree) is small but never exactly 0.
inline constexpr double kDegree = 0.017453292519943;

// Pi as the declination model uses it (15 significant digits).
inline constexpr double kPi = 3.14159265358979;

// Sine of 50.3 arc minutes: the Sun's altitude at sunrise (refraction plus
// semi-diameter), also used for sunset in the year table.
inline constexpr double kSinRiseAltitude = 0.0146311548287;

// Sine of 0.85 degrees (51 arc minutes): the Sun's altitude at sunset.
inline constexpr double kSinSetAltitude = 0.014834754474138;

// Sines of the twilight altitudes: civil at -6 or -7 degrees, nautical at
// -12 degrees, astronomical at -18 degrees.
inline constexpr double kSinCivil6 = 0.104528463268;
inline constexpr double kSinCivil7 = 0.121869343405;
inline constexpr double kSinNautical = 0.207911690818;
inline constexpr double kSinAstronomical = 0.30901699437947;

// Declination model (Montenbruck and Pfleger, low-precision solar theory).
inline constexpr double kJulianCentury = 36525.0;     // days
inline constexpr double kArcsecondsPerTurn = 1296000.0;
inline constexpr double kSinObliquity = 0.397778;

// Event model (Almanac for Computers sunrise/sunset algorithm).
inline constexpr double kMeanMotion = 0.98564734;      // degrees per day
inline constexpr double kMeanAnomalyAtEpoch = 3.289;   // degrees
inline constexpr double kPerihelionLongitude = 282.634; // degrees
inline constexpr double kCosObliquity = 0.91764;       // tan(RA) = cos(eps) tan(L)
inline constexpr double kSinObliquityEvent = 0.39782;
inline constexpr double kSiderealRate = 0.06571;       // hours per day
inline constexpr double kSiderealOffset = 6.622;       // hours

// Epoch J2000.0 as a Julian date.
inline constexpr double kJ2000 = 2451545.0;

// Azimuth search: from -180 to 180 degrees in steps of 0.001 degree.
inline constexpr double kAzimuthStart = -180.0;
inline constexpr double kAzimuthEnd = 180.0;
inline constexpr double kAzimuthStep = 0.001;

}  // namespace sunrise
