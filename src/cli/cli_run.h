#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "input/field_texts.h"

namespace sunrise {

struct CliRequest {
  FieldTexts fields;  // the twelve field texts as the user would type them
  bool json = false;
};

// Runs the daily computation for the request and writes its output.
// Returns the process exit status.
int runCli(const CliRequest& request, std::ostream& out, std::ostream& err);

}  // namespace sunrise
