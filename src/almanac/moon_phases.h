#pragma once

#include <array>

// The Moon's phases: its elongation in longitude from the Sun, and the
// moments of the principal phases.
namespace sunrise {

// The excess of the Moon's apparent geocentric ecliptic longitude over the
// Sun's, radians in [0, 2 pi): 0 at new moon, pi/2 at first quarter, pi at
// full moon, 3 pi/2 at last quarter (Meeus, Astronomical Algorithms,
// ch. 49). The Moon from eraMoon98; the Sun from the Earth-Moon barycentre
// of eraPlan94 and the Moon's share of the Earth's offset from it, with the
// Sun's annual aberration (20.4955" at 1 au); both longitudes on the
// ecliptic of J2000, their difference being the same on that of the date
// to far below an arc second. julianDateTt: Terrestrial Time.
// Its rate, radians per day, comes from the velocities of the same series.
struct Elongation {
  double angle = 0.0;  // radians, [0, 2 pi)
  double rate = 0.0;   // radians per day
};
Elongation moonElongation(double julianDateTt);

enum class PrincipalPhase { NewMoon, FirstQuarter, FullMoon, LastQuarter };

// The UTC Julian date of the first moment after julianDateUtc (strictly)
// or before it (direction -1) at which the elongation is the phase's, by
// Newton's method from the elongation at julianDateUtc (atStart, when the
// caller has it already).
double principalPhaseMoment(PrincipalPhase phase, double julianDateUtc, int direction);
double principalPhaseMoment(PrincipalPhase phase, double julianDateUtc, int direction, Elongation atStart);

// The eight names of the Moon's look, by the elongation (radians): the
// principal phase within 6 degrees of its elongation (about half a day of
// the Moon's motion either side), else the waxing crescent, waxing gibbous,
// waning gibbous or waning crescent between them.
enum class MoonLook {
  NewMoon,
  WaxingCrescent,
  FirstQuarter,
  WaxingGibbous,
  FullMoon,
  WaningGibbous,
  LastQuarter,
  WaningCrescent,
};
MoonLook moonLookOf(double elongation);

}  // namespace sunrise
