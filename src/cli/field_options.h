#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "input/field_texts.h"
#include "input/live_checks.h"
#include "texts/texts.h"

// The command line's options for the twelve input fields. Each option's
// text is what the user would have typed into the field: it goes through
// the field's key filter character by character and must fit the field.
namespace sunrise {

struct FieldOption {
  Field field;
  std::string_view name;     // the option, "--day"
  Text caption;  // the field as the window shows it, for messages and the help
  Text takes;    // what the field takes, in words
};

// In the window's reading order: the date, the latitude, the longitude,
// the corrections.
inline constexpr std::array<FieldOption, kFieldCount> kFieldOptions = {{
    {Field::day, "--day", Text::dayField, Text::twoDigits},
    {Field::month, "--month", Text::monthField, Text::twoDigits},
    {Field::year, "--year", Text::yearField, Text::fourDigits},
    {Field::latitudeDegrees, "--lat-deg", Text::latitudeDegreesField, Text::twoDigits},
    {Field::latitudeMinutes, "--lat-min", Text::latitudeMinutesField, Text::twoDigits},
    {Field::latitudeSide, "--lat-side", Text::latitudeSideField, Text::letterNorS},
    {Field::longitudeDegrees, "--lon-deg", Text::longitudeDegreesField, Text::threeDigits},
    {Field::longitudeMinutes, "--lon-min", Text::longitudeMinutesField, Text::twoDigits},
    {Field::longitudeSide, "--lon-side", Text::longitudeSideField, Text::letterEorW},
    {Field::zone, "--zone", Text::zoneField, Text::digitsAndMinus},
    {Field::summerTime, "--summer", Text::summerField, Text::onlyDigitOne},
    {Field::twilight, "--twilight", Text::twilightField, Text::twilightCharacters},
}};

// The text as the field would hold it once typed, key by key: each
// character passed and upper-cased by the field's filter (so "s" is "S"),
// no longer than the field takes. A character the field refuses, a control
// character or a text too long for the field gives the usage error instead,
// naming the option and what the field takes. A text the field takes may
// still meet the field's live check on the way, as the window's would after
// one of the keys (a day of 32, a month of 13): the warning it gave.
struct TypedFieldText {
  std::string text;
  std::optional<std::string> error;
  std::optional<FieldWarning> warning;
};
TypedFieldText typeIntoField(const FieldOption& option, std::string_view utf8);

// A text of the command line as a message may quote it: in «», with what
// would act on the terminal made visible (visibleText), when it has no more
// than longest characters; a longer one by its length in words.
std::string quotedArgument(std::string_view utf8, std::size_t longest = 24);

// The Russian genitive of "character" after "of" and a count of characters
// (Text::characterFew or Text::characterMany).
std::string_view characterWord(std::size_t count);

}  // namespace sunrise
