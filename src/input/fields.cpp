/*
 * Gives access to the twelve texts by Field and finds a field by its control name. Both operators
 * go through one table of member pointers, so reading and writing cannot disagree about which text
 * belongs to a field.
 */
#include "input/fields.h"

namespace sunrise {

namespace {

// Indexed by Field, so the rows must follow the enum's order; the static_assert below compares
// only kFields and kAllFields.
constexpr std::array<std::string FieldTexts::*, kFieldCount> kTexts = {
    &FieldTexts::day,          &FieldTexts::month,           &FieldTexts::year,
    &FieldTexts::latitudeDegrees, &FieldTexts::longitudeDegrees, &FieldTexts::zone,
    &FieldTexts::latitudeMinutes, &FieldTexts::longitudeMinutes, &FieldTexts::latitudeSide,
    &FieldTexts::longitudeSide, &FieldTexts::summerTime,     &FieldTexts::twilight,
};

// The table is indexed by Field: each row must stand at its field's place.
constexpr bool rowsInFieldOrder() {
  for (std::size_t i = 0; i < kFieldCount; ++i)
    if (index(kFields[i].field) != i || index(kAllFields[i]) != i) return false;
  return true;
}
static_assert(rowsInFieldOrder());

}  // namespace

std::string& FieldTexts::operator[](Field field) { return this->*kTexts[index(field)]; }
const std::string& FieldTexts::operator[](Field field) const { return this->*kTexts[index(field)]; }

// The whole name must match, case included: "Text1" does not find "Text10".
std::optional<Field> fieldNamed(std::string_view control) {
  for (const FieldRow& row : kFields)
    if (row.control == control) return row.field;
  return std::nullopt;
}

}  // namespace sunrise
