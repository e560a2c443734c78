/*
 * Turns a place and date given as field texts into a computed day, so that tests go through the
 * same reading functions as typed input. The path is Typed, then FieldTexts, then ObserverInput,
 * then DayResult, and a test can stop at any of these stages.
 */
#pragma once

#include <string>

#include "input/field_texts.h"
#include "solar/observer_input.h"
#include "input/reading.h"
#include "solar/daily.h"

namespace sunrise::testing {

// A place and date as the user types them into the fields.
struct Typed {
  std::string day, month, year;
  std::string latDeg, latMin, latSide;
  std::string lonDeg, lonMin, lonSide;
  // With these defaults a braced list may end at the zone.
  std::string zone, summer = "", twilight = "-6";
};

inline FieldTexts fieldsOf(const Typed& t) {
  FieldTexts f;
  f.day = t.day;
  f.month = t.month;
  f.year = t.year;
  f.latitudeDegrees = t.latDeg;
  f.latitudeMinutes = t.latMin;
  f.latitudeSide = t.latSide;
  f.longitudeDegrees = t.lonDeg;
  f.longitudeMinutes = t.lonMin;
  f.longitudeSide = t.lonSide;
  f.zone = t.zone;
  f.summerTime = t.summer;
  f.twilight = t.twilight;
  return f;
}

inline ObserverInput inputOf(const Typed& t) {
  // The readers work on a local copy, and each adds its share to in. Their outcome is not examined
  // here, so fixtures need readable texts.
  FieldTexts f = fieldsOf(t);
  ObserverInput in;
  readCorrections(f, in);
  readLongitude(f, in);
  readLatitude(f, in);
  readDate(f, in);
  return in;
}

inline DayResult dayOf(const Typed& t) { return computeDay(inputOf(t)); }

// The places of the worked examples.
inline Typed moscow(const char* day, const char* month) {
  return {day, month, "2024", "55", "45", "N", "37", "37", "E", "3"};
}
inline Typed stPetersburg(const char* day, const char* month) {
  return {day, month, "2024", "59", "57", "N", "30", "19", "E", "3"};
}

}  // namespace sunrise::testing
