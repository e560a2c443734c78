#pragma once

#include "input/field_texts.h"
#include "solar/observer_input.h"

// The four reading steps that turn field texts into ObserverInput. A number
// that has no value leaves its ObserverInput field as it was.
namespace sunrise {

// summerTime from Text11, twilightCorrection from Text12, zone from Text6
// (each the 16-bit rounding of the field's leading value), then
// localTimeOffset = zone + summerTime as a double. Returns false when the
// zone text has no 16-bit value.
bool readCorrections(const FieldTexts& fields, ObserverInput& input);

// Fills an empty Text8 with "00", then longitude = degrees + minutes / 60
// (negated when Text10 is exactly "W") and longitudeHours = longitude / 15.
// Returns true when Text8 was filled.
bool readLongitude(FieldTexts& fields, ObserverInput& input);

// Fills an empty Text7 with "00", then latitude = degrees + minutes / 60,
// negated when Text9 is exactly "S". Returns true when Text7 was filled.
bool readLatitude(FieldTexts& fields, ObserverInput& input);

// month from Text2, day from Text1 (whole-text 16-bit conversions), year
// from Text3 (whole-text double conversion). Returns false when any of the
// three texts has no value.
bool readDate(const FieldTexts& fields, ObserverInput& input);

}  // namespace sunrise
