#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sunrise {

// The twelve input fields of the main window, in the order of their control
// numbers (Text1 ... Text12).
enum class Field : std::uint8_t {
  day,               // Text1: day of the month
  month,             // Text2: month number
  year,              // Text3: year, all digits
  latitudeDegrees,   // Text4
  longitudeDegrees,  // Text5
  zone,              // Text6: time-zone number, negative west of Greenwich
  latitudeMinutes,   // Text7
  longitudeMinutes,  // Text8
  latitudeSide,      // Text9: "N" or "S"
  longitudeSide,     // Text10: "E" or "W"
  summerTime,        // Text11: "1" or empty
  twilight,          // Text12: Sun's altitude bounding civil twilight, "-6" or "-7"
};

inline constexpr std::size_t kFieldCount = 12;

inline constexpr std::array<Field, kFieldCount> kAllFields = {
    Field::day,          Field::month,           Field::year,         Field::latitudeDegrees,
    Field::longitudeDegrees, Field::zone,        Field::latitudeMinutes, Field::longitudeMinutes,
    Field::latitudeSide, Field::longitudeSide,   Field::summerTime,   Field::twilight,
};

constexpr std::size_t index(Field field) { return static_cast<std::size_t>(field); }

// What the twilight field holds when the window opens: the only field that
// opens with a text.
inline constexpr std::string_view kTwilightStartText = "-6";

// The texts of the twelve fields, as typed.
struct FieldTexts {
  std::string day;
  std::string month;
  std::string year;
  std::string latitudeDegrees;
  std::string longitudeDegrees;
  std::string zone;
  std::string latitudeMinutes;
  std::string longitudeMinutes;
  std::string latitudeSide;
  std::string longitudeSide;
  std::string summerTime;
  std::string twilight = std::string(kTwilightStartText);

  std::string& operator[](Field field);
  const std::string& operator[](Field field) const;

  bool operator==(const FieldTexts&) const = default;
};

}  // namespace sunrise
