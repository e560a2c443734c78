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
  readRounded(fields.Text11, input.summerTime);
  readRounded(fields.Text12, input.twilightCorrection);
  const bool zoneRead = readRounded(fields.Text6, input.zone);
  input.localTimeOffset = static_cast<double>(input.zone) + static_cast<double>(input.summerTime);
  return zoneRead;
}

bool readLongitude(FieldTexts& fields, ObserverInput& input) {
  bool filled = false;
  fillEmptyMinutes(fields.Text8, filled);
  input.longitude = leadingValue(fields.Text5) + leadingValue(fields.Text8) / 60.0;
  if (fields.Text10 == "W") input.longitude = -input.longitude;
  input.longitudeHours = input.longitude / 15.0;
  return filled;
}

bool readLatitude(FieldTexts& fields, ObserverInput& input) {
  bool filled = false;
  fillEmptyMinutes(fields.Text7, filled);
  input.latitude = leadingValue(fields.Text4) + leadingValue(fields.Text7) / 60.0;
  if (fields.Text9 == "S") input.latitude = -input.latitude;
  return filled;
}

bool readDate(const FieldTexts& fields, ObserverInput& input) {
  bool complete = true;
  if (const auto month = textToInt16(fields.Text2)) input.month = *month;
  else complete = false;
  if (const auto day = textToInt16(fields.Text1)) input.day = *day;
  else complete = false;
  if (const auto year = textToDouble(fields.Text3)) input.year = *year;
  else complete = false;
  return complete;
}

}  // namespace sunrise
