#pragma once

// The search for the azimuth of sunrise. A runs from -180 by repeated
// addition of 0.001 (so the rounding of every step carries into the next)
// while A <= 180, and the search stops at the first A with cos(A k) >= x,
// k = kDegree. When no A qualifies (x above the largest of those cosines, or
// NaN) the result is the first A of the run above 180.
//
// Both forms below return the same bits for every x; the literal one is the
// reference the fast one is checked against.
namespace sunrise {

// The literal search: up to 360,000 cosines.
double azimuthSearchLiteral(double x);

// The same A from a table of the visited A values up to the one with the
// largest cosine, and of the cosines the literal search evaluates for them
// (built once, on first use: 180,001 cosines, about 3 MB), a first guess
// from the arc cosine of x and a check of the guess and its neighbour in
// that table. No cosine is evaluated per call.
double azimuthSearchFast(double x);

}  // namespace sunrise
