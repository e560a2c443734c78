/*
 * Checks the warnings given while a field is being filled in. liveCheck takes a field and its
 * present text and returns a two-line warning or nothing, and warningText joins the lines for the
 * box. Half-typed texts have to stay quiet, so the check rests on the number at the start of the
 * text.
 */
#include "input/live_checks.h"

#include "input/fields.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace sunrise {

// Failures name the warning by its lines.
void PrintTo(const FieldWarning& w, std::ostream* os) { *os << w.firstLine << " / " << w.secondLine; }

namespace {

// The warning each checked field gives.
const FieldWarning kDay{"Полундра!", "В месяце не более 31 дня!"};
const FieldWarning kMonth{"Карамба!", "В году 12 месяцев!"};
const FieldWarning kLatitude{"Гром и молния!", "Широта не может быть более 90 градусов!"};
const FieldWarning kLongitude{"Гром и молния!", "Долгота не может быть более 180 градусов!"};
const FieldWarning kZone{"Гром и молния!", "Часовой пояс не может быть более 12!"};
const FieldWarning kLatitudeMinutes{"Три тысячи чертей!", "В 1 градусе не более 60 минут!"};
// The second line equals that of the latitude minutes; only the first tells the two warnings
// apart, so a mix-up of the fields would show.
const FieldWarning kLongitudeMinutes{"Гром и молния!", "В 1 градусе не более 60 минут!"};
const FieldWarning kSummer{"Карамба!", "Летом +1 час, не больше и не меньше!"};

// A number past the largest double: its leading value is infinite.
const std::string kTooLarge(400, '9');

TEST(LiveCheck, WarnsJustPastEachBound) {
  // The bounds differ in kind: 90 and 180 degrees still pass, but minutes warn from 60 on. The
  // zone is limited on both sides, so -12 passes and -13 warns, while for the day, the month and
  // the latitude any of the tested negative numbers warns. A lone minus and "--5" have no leading
  // number, count as 0 and stay quiet. Since blanks are skipped, " 3 2" is read as 32.
  const struct {
    const char* field;
    const char* text;
    std::optional<FieldWarning> warning;
  } cases[] = {
      {"Text1", "31", std::nullopt}, {"Text1", "32", kDay},   {"Text1", "00", std::nullopt},
      {"Text1", "3", std::nullopt},  {"Text1", "-1", kDay},   {"Text1", "", std::nullopt},
      {"Text1", " 3 2", kDay},  // blanks are ignored
      {"Text2", "12", std::nullopt}, {"Text2", "13", kMonth}, {"Text2", "0", std::nullopt},
      {"Text2", "-1", kMonth},
      {"Text4", "90", std::nullopt}, {"Text4", "91", kLatitude}, {"Text4", "-5", kLatitude},
      {"Text5", "180", std::nullopt}, {"Text5", "181", kLongitude}, {"Text5", "0", std::nullopt},
      {"Text7", "59", std::nullopt}, {"Text7", "60", kLatitudeMinutes}, {"Text7", "-1", kLatitudeMinutes},
      {"Text8", "59", std::nullopt}, {"Text8", "60", kLongitudeMinutes},
      {"Text6", "-12", std::nullopt}, {"Text6", "12", std::nullopt}, {"Text6", "13", kZone},
      {"Text6", "-13", kZone},        {"Text6", "-", std::nullopt}, {"Text6", "-1", std::nullopt},
      {"Text6", "123", kZone},        {"Text6", "--5", std::nullopt},  // no leading number
      {"Text6", kTooLarge.c_str(), kZone},
      {"Text11", "1", std::nullopt}, {"Text11", "2", kSummer}, {"Text11", "", std::nullopt},
      {"Text11", "0", std::nullopt},
      // Fields without a check.
      {"Text3", "99999", std::nullopt}, {"Text9", "X", std::nullopt}, {"Text10", "7", std::nullopt},
      {"Text12", "-9", std::nullopt},   {"Text13", "99", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<Field> field = fieldNamed(c.field);
    // A name without a field counts as no warning, which lets such rows share the table with
    // fields that have no check.
    EXPECT_EQ(field ? liveCheck(*field, c.text) : std::nullopt, c.warning) << c.field << " \"" << c.text << "\"";
  }
}

TEST(LiveCheck, TheBoxShowsTwoLines) {
  EXPECT_EQ(warningText(kDay), "Полундра!\nВ месяце не более 31 дня!");
  // The result is dereferenced directly, so 75 must give a warning here.
  EXPECT_EQ(warningText(*liveCheck(Field::latitudeMinutes, "75")), "Три тысячи чертей!\nВ 1 градусе не более 60 минут!");
}

}  // namespace
}  // namespace sunrise
