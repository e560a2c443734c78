/*
 * Sorts a day into one kind from the polar outcome, the signs of declination and latitude, the
 * Sun's altitude at culmination and the civil twilight's length. A polar outcome settles the kind
 * at once. classifyDay reads the event fields, so it must run after computeEvents on the same
 * result.
 */
#include "solar/day_kind.h"

#include <cmath>

namespace sunrise {

std::string_view dayKindName(DayKind kind) {
  switch (kind) {
    case DayKind::Normal: return "Normal";
    case DayKind::PolarNight: return "PolarNight";
    case DayKind::PolarDay: return "PolarDay";
    case DayKind::TwilightNight: return "TwilightNight";
    case DayKind::WhiteNights: return "WhiteNights";
    case DayKind::WhiteTwilightDay: return "WhiteTwilightDay";
    case DayKind::TwilightDay: return "TwilightDay";
  }
  return "Normal";
}

int signOf(double x) { return x > 0.0 ? 1 : (x < 0.0 ? -1 : 0); }

double criticalAltitudeOf(double declination, double latitude) {
  // With declination 23.44, latitude 60 gives 23.44 - 30 = -6.56 (TwilightNight in classifyDay)
  // and latitude 65 gives -1.56 (WhiteNights).
  const bool sameSide = signOf(declination) == signOf(latitude);
  const double colatitude = 90.0 - std::fabs(latitude);
  return sameSide ? std::fabs(declination) - colatitude : colatitude - std::fabs(declination);
}

DayKind polarKindOf(EventsOutcome outcome) {
  switch (outcome) {
    case EventsOutcome::PolarNight: return DayKind::PolarNight;
    case EventsOutcome::PolarDay: return DayKind::PolarDay;
    case EventsOutcome::EventsComputed: return DayKind::Normal;
  }
  return DayKind::Normal;
}

void classifyDay(double latitude, EventsOutcome outcome, DayResult& r) {
  if (outcome != EventsOutcome::EventsComputed) {
    r.kind = polarKindOf(outcome);
    return;
  }

  // A twilight whose hour angle is 0 has minus the sunset arc as its minutes: an arc of 150
  // degrees gives -600, or -10 hours.
  r.astroAllNight = r.astroMinutes / 60.0 < -1.0;
  r.nauticalAllNight = r.nauticalMinutes / 60.0 <= 0.0;

  r.kind = DayKind::Normal;
  const int declinationSign = signOf(r.declination);
  const int latitudeSign = signOf(latitude);
  // At zero declination or latitude the day stays Normal and criticalAltitude keeps its earlier
  // value.
  if (declinationSign == 0 || latitudeSign == 0) return;

  r.criticalAltitude = criticalAltitudeOf(r.declination, latitude);
  const double h = r.criticalAltitude;
  const bool sameSide = declinationSign == latitudeSign;
  // The ranges meet at -6, and exactly -6 belongs to WhiteNights.
  if (sameSide && h >= -12.0 && h < -6.0) r.kind = DayKind::TwilightNight;
  else if (!sameSide && h <= 0.0 && r.civilMinutes > 0.0) r.kind = DayKind::WhiteTwilightDay;
  else if (sameSide && h >= -6.0) r.kind = DayKind::WhiteNights;
  else if (!sameSide && h <= 0.0 && r.civilMinutes <= 0.0) r.kind = DayKind::TwilightDay;
}

}  // namespace sunrise
