/*
 * Turns field texts into the numbers of ObserverInput. Corrections and coordinates use the leading
 * value of a text, so an empty one counts as 0 and trailing characters are ignored, while the date
 * needs each whole text to be a number. The four steps write different members and may run in any
 * order.
 */
#include "input/reading.h"

#include "common/numeric.h"
#include "input/text_number.h"

namespace sunrise {

namespace {

// Stores the 16-bit rounding of the text's leading value; false without one.
bool readRounded(const std::string& text, std::int16_t& target) {
  const auto value = toInt16(leadingValue(text));
  if (!value) return false;
  target = *value;
  return true;
}

void fillEmptyMinutes(std::string& text, bool& filled) {
  filled = text.empty();
  if (filled) text = "00";
}

}  // namespace

bool readCorrections(const FieldTexts& fields, ObserverInput& input) {
  readRounded(fields.summerTime, input.summerTime);
  readRounded(fields.twilight, input.twilightCorrection);
  const bool zoneRead = readRounded(fields.zone, input.zone);
  // Adds the stored members, so a zone that could not be read counts with the value it had before.
  input.localTimeOffset = static_cast<double>(input.zone) + static_cast<double>(input.summerTime);
  return zoneRead;
}

bool readLongitude(FieldTexts& fields, ObserverInput& input) {
  bool filled = false;
  fillEmptyMinutes(fields.longitudeMinutes, filled);
  input.longitude = leadingValue(fields.longitudeDegrees) + leadingValue(fields.longitudeMinutes) / 60.0;
  // The sign comes after the minutes are added: 33 degrees 30 minutes west is -33.5, not -32.5.
  if (fields.longitudeSide == "W") input.longitude = -input.longitude;
  input.longitudeHours = input.longitude / 15.0;
  return filled;
}

bool readLatitude(FieldTexts& fields, ObserverInput& input) {
  bool filled = false;
  fillEmptyMinutes(fields.latitudeMinutes, filled);
  input.latitude = leadingValue(fields.latitudeDegrees) + leadingValue(fields.latitudeMinutes) / 60.0;
  input.southern = fields.latitudeSide == "S";
  if (input.southern) input.latitude = -input.latitude;
  return filled;
}

bool readDate(const FieldTexts& fields, ObserverInput& input) {
  bool complete = true;
  // Each part is stored on its own, even when another part fails.
  if (const auto month = textToInt16(fields.month)) input.month = *month;
  else complete = false;
  if (const auto day = textToInt16(fields.day)) input.day = *day;
  else complete = false;
  if (const auto year = textToDouble(fields.year)) input.year = *year;
  else complete = false;
  return complete;
}

}  // namespace sunrise
