#pragma once

#include <array>
#include <optional>
#include <string>

#include "gps/gps_fix.h"
#include "input/field_texts.h"

namespace sunrise {

// A set of input fields, by control number.
using FieldSet = std::array<bool, kFieldCount>;

// An angle as the fields take it: whole degrees and whole minutes, the
// minutes rounded to the nearest (ties to the even one) with the carry
// into the degrees, so that 55°59.7′ becomes 56°00′.
struct DegreesMinutes {
  int degrees = 0;
  int minutes = 0;
  bool negative = false;  // south or west

  bool operator==(const DegreesMinutes&) const = default;
};
DegreesMinutes toDegreesMinutes(double decimalDegrees);

// The angle as the status line and the place box write it: "68°59′ N",
// with the letter of its side (positive: N or E; negative: S or W).
std::string angleText(const DegreesMinutes& angle, char positive, char negative);

// The nautical time zone of a longitude (degrees, east positive): the
// longitude over 15, rounded (ties to the even one); -12 ... 12.
int nauticalZone(double longitude);

// The earliest year a receiver's date is taken from. A receiver counts
// GPS weeks in ten bits, which ran over in August 1999 and again in April
// 2019; one that missed a roll-over, or has not yet read the week from the
// satellites, gives a date 1024 weeks early or its own zero (6 January 1980,
// or 1 January 1970 through gpsd), never the real date.
inline constexpr int kEarliestGpsYear = 1999;

// Why the date fields refuse the date that a fix would put into them, in
// the window's words: a year before kEarliestGpsYear; a day, month or year
// text that the field's key filter or length refuses (the year field holds
// four digits); a value its live check warns of; a date the calendar does
// not have. No value when they take it.
std::optional<std::string> gpsDateRefusal(const UtcDateTime& date);

// What a fix puts into the fields.
struct FixFilling {
  FieldTexts fields;  // the fields with the fix's texts in them
  FieldSet written{};  // the fields whose text the fix gave
  bool zoneFromLongitude = false;  // the empty zone field got the nautical zone
  bool dateInZoneTime = false;     // the date was turned into zone time
  std::string dateRefusal;         // why the fix's date was not taken; empty when it was, or there was none
  std::string status;              // what was taken, in the window's words
};

// Fills latitude and longitude (degrees, minutes, letter) from the fix, and
// the date: the fix's UTC date turned into zone time (zone number plus
// summer time) when the zone field then holds a zone that passes the
// commands' checks against the longitude, else the UTC date. An empty zone
// field first gets the nautical zone of the longitude. A fix without a date,
// or with one that the date fields refuse (gpsDateRefusal), leaves the date
// fields as they are. The fields in keep are never written (the command
// line's options win over the fix).
FixFilling fillFromFix(const FieldTexts& fields, const GpsFix& fix, const FieldSet& keep = {});

}  // namespace sunrise
