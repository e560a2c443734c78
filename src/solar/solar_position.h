#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "solar/day_result.h"

// The two solar models: the declination model behind the shown declination
// and azimuth, and the event model behind every time of day.
namespace sunrise {

// Declination of the Sun in degrees for d days from J2000.0 (UT).
// Low-precision solar theory of Montenbruck and Pfleger (Astronomy on the
// Personal Computer, ch. 3), with pi = 3.14159265358979; neither the mean
// anomaly nor the longitude is reduced to one revolution.
double dailyDeclination(double d);

// dailyDeclination of several day counts at once, each to the same bits.
// The steps run side by side for all days, so that the processor can work
// on the independent sines of different days at the same time. N is 1 or 2.
template <std::size_t N>
std::array<double, N> dailyDeclinations(const std::array<double, N>& d);

// The same for any number of day counts (declination holds as many).
void dailyDeclinationsOf(std::span<const double> d, std::span<double> declination);

// Change of the declination per hour (degrees per hour) between two
// consecutive days' declinations (degrees).
double declinationRate(double today, double tomorrow);

// The Sun for one event: nominal local hour h (6 for the morning, 18 for the
// evening), day of the year N, longitude in hours (east positive).
// Sunrise/sunset algorithm of the Almanac for Computers (1990), mean motion
// 0.98564734 degrees per day; the right ascension is put into the quadrant
// of the true longitude and returned in hours.
EventSun eventSun(double h, std::int16_t dayOfYear, double longitudeHours);

// eventSun for several nominal hours of one day at once, each to the same
// bits, side by side as dailyDeclinations is. N is 1 or 2.
template <std::size_t N>
std::array<EventSun, N> eventSuns(const std::array<double, N>& h, std::int16_t dayOfYear, double longitudeHours);

// The event time of the Sun for nominal local hour h on day of the year N
// at the longitude (hours, east positive): (h - lambdaH) / 24 + N, days,
// from the first term (eventFractionOf), the same on every day.
inline double eventFractionOf(double h, double longitudeHours) { return (h - longitudeHours) / 24.0; }
inline double eventTimeOf(double eventFraction, std::int16_t dayOfYear) { return eventFraction + dayOfYear; }

// The Suns of any number of events from their event times (eventTimeOf),
// each to the bits eventSun gives, side by side (suns holds as many).
void eventSunsAt(std::span<const double> eventTimes, std::span<EventSun> suns);

// The same into Suns held elsewhere, such as the days' own (suns[i] for
// eventTimes[i]), with no copy between.
void eventSunsInto(std::span<const double> eventTimes, std::span<EventSun* const> suns);

}  // namespace sunrise
