#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace sunrise {

// The texts of the twelve input fields of the main window, by control name.
struct FieldTexts {
  std::string Text1;   // day of the month
  std::string Text2;   // month number
  std::string Text3;   // year, all digits
  std::string Text4;   // latitude, whole degrees
  std::string Text5;   // longitude, whole degrees
  std::string Text6;   // time-zone number
  std::string Text7;   // latitude, minutes
  std::string Text8;   // longitude, minutes
  std::string Text9;   // latitude name, "N" or "S"
  std::string Text10;  // longitude name, "E" or "W"
  std::string Text11;  // summer time, "1" or empty
  std::string Text12 = "-6";  // Sun's altitude bounding civil twilight

  bool operator==(const FieldTexts&) const = default;
};

// One field's description: control name, longest text it takes (0 for no
// limit) and where its text lives in FieldTexts.
struct FieldInfo {
  std::string_view name;
  std::size_t maxLength;
  std::string FieldTexts::*text;
};

// The twelve fields in the order of their control numbers.
inline constexpr std::array<FieldInfo, 12> kFields = {{
    {"Text1", 2, &FieldTexts::day},
    {"Text2", 2, &FieldTexts::month},
    {"Text3", 4, &FieldTexts::year},
    {"Text4", 2, &FieldTexts::latitudeDegrees},
    {"Text5", 3, &FieldTexts::longitudeDegrees},
    {"Text6", 0, &FieldTexts::zone},
    {"Text7", 2, &FieldTexts::latitudeMinutes},
    {"Text8", 2, &FieldTexts::longitudeMinutes},
    {"Text9", 1, &FieldTexts::latitudeSide},
    {"Text10", 1, &FieldTexts::longitudeSide},
    {"Text11", 1, &FieldTexts::summerTime},
    {"Text12", 2, &FieldTexts::twilight},
}};

}  // namespace sunrise
