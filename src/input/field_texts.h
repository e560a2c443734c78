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
    {"Text1", 2, &FieldTexts::Text1},
    {"Text2", 2, &FieldTexts::Text2},
    {"Text3", 4, &FieldTexts::Text3},
    {"Text4", 2, &FieldTexts::Text4},
    {"Text5", 3, &FieldTexts::Text5},
    {"Text6", 0, &FieldTexts::Text6},
    {"Text7", 2, &FieldTexts::Text7},
    {"Text8", 2, &FieldTexts::Text8},
    {"Text9", 1, &FieldTexts::Text9},
    {"Text10", 1, &FieldTexts::Text10},
    {"Text11", 1, &FieldTexts::Text11},
    {"Text12", 2, &FieldTexts::Text12},
}};

}  // namespace sunrise
