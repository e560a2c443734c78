#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "input/field_texts.h"
#include "input/key_filters.h"
#include "input/live_checks.h"

// One row per input field: everything the windows and the commands need to
// know of it.
namespace sunrise {

struct FieldRow {
  Field field;
  std::string_view control;    // control name in the main window, "Text1" ... "Text12"
  std::size_t maxLength;       // longest text the field takes; 0 for no limit
  std::string_view startText;  // what the field holds when the window opens
  KeyFilter filter;            // the filter of its typed characters
  std::optional<LiveRange> liveRange;  // the values it takes without a warning; none: never warns
  int left;                    // twips within the main window's client area
  int top;
};

// Every field is this size, in twips.
inline constexpr int kFieldWidth = 495;
inline constexpr int kFieldHeight = 285;

// Indexed by Field.
inline constexpr std::array<FieldRow, kFieldCount> kFields = {{
    {Field::day, "Text1", 2, "", filterDigits,
     LiveRange{0, 32, false, Text::shiverTimbers, Text::monthDays}, 5040, 960},
    {Field::month, "Text2", 2, "", filterDigits, LiveRange{0, 12, true, Text::caramba, Text::yearMonths}, 7200,
     960},
    {Field::year, "Text3", 4, "", filterDigits, std::nullopt, 9480, 960},
    {Field::latitudeDegrees, "Text4", 2, "", filterDigits,
     LiveRange{0, 90, true, Text::thunderAndLightning, Text::latitudeAtMost90}, 5040, 1320},
    {Field::longitudeDegrees, "Text5", 3, "", filterDigits,
     LiveRange{0, 180, true, Text::thunderAndLightning, Text::longitudeAtMost180}, 5040, 1680},
    {Field::zone, "Text6", 0, "", filterSignedDigits,
     LiveRange{-12, 12, true, Text::thunderAndLightning, Text::zoneAtMost12}, 5040, 2040},
    {Field::latitudeMinutes, "Text7", 2, "", filterDigits,
     LiveRange{0, 60, false, Text::thousandDevils, Text::minutesBelow60}, 7200, 1320},
    {Field::longitudeMinutes, "Text8", 2, "", filterDigits,
     LiveRange{0, 60, false, Text::thunderAndLightning, Text::minutesBelow60}, 7200, 1680},
    {Field::latitudeSide, "Text9", 1, "", filterNS, std::nullopt, 9480, 1320},
    {Field::longitudeSide, "Text10", 1, "", filterWE, std::nullopt, 9480, 1680},
    {Field::summerTime, "Text11", 1, "", filterSummerTime,
     LiveRange{kNoLowBound, 1, true, Text::caramba, Text::summerOneHour}, 7200, 2040},
    {Field::twilight, "Text12", 2, kTwilightStartText, filterTwilight, std::nullopt, 9480, 2040},
}};

constexpr const FieldRow& fieldRow(Field field) { return kFields[index(field)]; }

// The field with this control name, for texts that name fields by their
// controls (the command line's JSON, the tests' tables).
std::optional<Field> fieldNamed(std::string_view control);

}  // namespace sunrise
