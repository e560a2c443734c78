#pragma once

#include "solar/day_result.h"
#include "solar/event_times.h"

// The kind of day: polar night and day, the summer and winter twilight
// kinds, and the nautical and astronomical twilights lasting all night.
namespace sunrise {

// Sign of x: -1, 0 or +1.
int signOf(double x);

// Altitude of the Sun in degrees at lower culmination (latitude and
// declination on the same side of the equator, signs given) or at upper
// culmination (opposite sides): |delta| - (90 - |phi|) or (90 - |phi|) - |delta|.
// Only meaningful when neither sign is 0.
double criticalAltitudeOf(double declination, double latitude);

// The kind that the polar tests alone give: PolarNight, PolarDay, or Normal
// for a day whose events were computed.
DayKind polarKindOf(EventsOutcome outcome);

// Sets kind, criticalAltitude and the all-night flags from the latitude
// (degrees) and the event fields of result. After a polar outcome of
// computeEvents only kind is set. The tests use the declination rounded to
// two decimals and civilMinutes before clamping.
void classifyDay(double latitude, EventsOutcome outcome, DayResult& result);

}  // namespace sunrise
