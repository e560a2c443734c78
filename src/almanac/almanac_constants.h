#pragma once

// Named constants of the almanac: the altitudes it looks for, the bodies'
// sizes, and the astronomical constants beside ERFA's own (erfam.h).
namespace sunrise::almanac_constants {

// Altitudes of the Sun's centre, geometric, degrees: sunrise and sunset
// (34' of refraction and 16' of semi-diameter below the horizon), and the
// nautical and astronomical twilights; the civil one is -6 or -7 by the
// twilight field.
inline constexpr double kSunriseAltitude = -50.0 / 60.0;
inline constexpr double kNauticalAltitude = -12.0;
inline constexpr double kAstronomicalAltitude = -18.0;

// The standard refraction at the horizon, degrees.
inline constexpr double kHorizonRefraction = 34.0 / 60.0;

// The Moon's mean radius, kilometres.
inline constexpr double kMoonRadiusKm = 1737.4;

// The Sun's semi-diameter at 1 au, arc seconds.
inline constexpr double kSunSemiDiameterAt1Au = 959.63;

// The Gaussian gravitational constant squared: the Sun's attraction in
// au^3 per day^2.
inline constexpr double kSunGravity = 0.01720209895 * 0.01720209895;

// The Earth turns 1.00273781191135448 times against the stars for once
// against the mean Sun (the ratio of the Earth rotation angle's rate).
inline constexpr double kSiderealPerSolar = 1.00273781191135448;

// The Earth's mass over the Moon's.
inline constexpr double kEarthMoonMassRatio = 81.300568;

// The constant of aberration for the Sun's longitude at 1 au, arc seconds.
inline constexpr double kSunAberrationArcsec = 20.4955;

// The obliquity of the ecliptic at J2000 (IAU 2006), arc seconds.
inline constexpr double kObliquityJ2000Arcsec = 84381.406;

// The mean synodic month, days.
inline constexpr double kSynodicMonth = 29.530589;

}  // namespace sunrise::almanac_constants
