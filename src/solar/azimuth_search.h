#pragma once

#include <span>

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

// The same A from the visited values up to the one with the largest
// cosine, which the compiler works out by the same additions and keeps one
// in sixteen of, a first guess from the arc cosine of x, and the cosines of
// the guess and its neighbours, two or three of them, as the literal
// search evaluates them. No table is built at run time.
double azimuthSearchFast(double x);

// azimuthSearchFast of many x (as holds as many), the cosines of different
// searches evaluated side by side.
void azimuthSearchesFast(std::span<const double> xs, std::span<double> as);

}  // namespace sunrise
