#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/almanac.h"
#include "commands/almanac_command.h"
#include "texts/texts.h"

// The almanac box's rows: one table of label and value texts for a
// computed almanac, which the box shows and the command line prints.
namespace sunrise {

enum class AlmanacSection { Heading, Moon, Sun, Compass, Twilight };

struct AlmanacRow {
  AlmanacSection section = AlmanacSection::Heading;
  std::string label;  // empty for the heading of a section
  std::string value;

  bool operator==(const AlmanacRow&) const = default;
};

// The rows for a computed run, in the box's order: the heading (date and
// place), then the Moon, the Sun at the moment, the compass check and the
// twilights, each section led by a row without a label. Numbers take the
// decimal separator given.
std::vector<AlmanacRow> almanacRows(const AlmanacRun& run, std::string_view decimalSeparator);

// A time of day as "HH:MM", rounded to the minute; the last half-minute of
// the day is 23:59.
std::string clockText(double hours);
std::optional<std::string> clockText(std::optional<double> hours);

// The Moon's look and the principal phases by their names in a language.
std::string_view moonLookName(MoonLook look, Language language);
std::string_view principalPhaseName(PrincipalPhase phase, Language language);

}  // namespace sunrise
