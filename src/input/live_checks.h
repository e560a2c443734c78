#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "texts/texts.h"

#include "input/field_texts.h"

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

// The values a field takes without a warning: from low to high, high itself
// included or not, and the warning for any other value.
struct LiveRange {
  double low;
  double high;
  bool highIncluded;
  Text firstLine;  // the warning for any other value
  Text secondLine;

  bool contains(double value) const {
    if (value < low) return false;
    return highIncluded ? value <= high : value < high;
  }
};

inline constexpr double kNoLowBound = -std::numeric_limits<double>::infinity();

// The warning for the field's text, when leadingValue of the text lies
// outside the field's range (the ranges stand in the table of fields):
// day 0 to below 32, month 0 to 12, latitude degrees 0 to 90, longitude
// degrees 0 to 180, zone -12 to 12, minutes 0 to below 60, summer time at
// most 1. The year, the two side letters and the twilight altitude have no
// check and never warn.
std::optional<FieldWarning> liveCheck(Field field, std::string_view text);

// The text of the box: the first line, a line feed and the second line.
std::string warningText(const FieldWarning& warning);

}  // namespace sunrise
