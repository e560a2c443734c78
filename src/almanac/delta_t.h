#pragma once

// TT - UT1, the difference between the uniform time of the ephemerides and
// the time of the Earth's rotation.
namespace sunrise {

// Delta T in seconds for a decimal year (2024.5 is the middle of 2024), by
// the polynomials of F. Espenak and J. Meeus ("Five Millennium Canon of
// Solar Eclipses", NASA TP-2006-214141, section 2.6), piece by piece from
// -500 to 2150 and the long-term parabola outside.
double deltaTSeconds(double decimalYear);

}  // namespace sunrise
