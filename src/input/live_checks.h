#pragma once

#include <optional>
#include <string>
#include <string_view>

// The checks made on every change of a field's text while the user types.
// They only warn: the field keeps its text, and the commands refuse bad
// input later with checks of their own.
namespace sunrise {

// The two lines of a warning box.
struct FieldWarning {
  std::string_view firstLine;   // the exclamation
  std::string_view secondLine;  // what is wrong

  bool operator==(const FieldWarning&) const = default;
};

// The warning for the text of the field with this control name, when
// leadingValue of the text lies outside the field's range:
//   Text1 (day) 0 to below 32, Text2 (month) 0 to 12,
//   Text4 (latitude degrees) 0 to 90, Text5 (longitude degrees) 0 to 180,
//   Text6 (zone) -12 to 12, Text7 and Text8 (minutes) 0 to below 60,
//   Text11 (summer time) at most 1.
// The other fields have no check and never warn.
std::optional<FieldWarning> liveCheck(std::string_view fieldName, std::string_view text);

// The text of the box: the first line, a line feed and the second line.
std::string warningText(const FieldWarning& warning);

}  // namespace sunrise
