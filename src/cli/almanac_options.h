#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "commands/almanac_command.h"

// The almanac's options of the command line: --at, --bearing and
// --eye-height, read into AlmanacOptions.
namespace sunrise {

// The texts given, or none for an option not given.
struct AlmanacOptionTexts {
  std::optional<std::string> at;
  std::optional<std::string> bearing;
  std::optional<std::string> eyeHeight;
};

// Reads the texts into options: a time "HH:MM" from 00:00 to 23:59, a
// bearing from 0 to 360 degrees and an eye height from 0 to 100 metres,
// numbers with a full stop or a comma. Returns the usage error's sentence
// for the first text refused.
std::optional<std::string> readAlmanacOptions(const AlmanacOptionTexts& texts, AlmanacOptions& options);

}  // namespace sunrise
