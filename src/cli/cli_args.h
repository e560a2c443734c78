#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_run.h"

namespace sunrise {

// What the command line asks for. Either a request to run, or the text
// and status to end with at once: the help (status 0) or a usage error
// (status 2).
struct CliArguments {
  bool run = false;      // true: run request
  CliRequest request;
  int status = 0;        // exit status when not run
  std::string out;       // to print on standard output when not run (the help)
  std::string err;       // to print on standard error when not run (the usage error)
  std::string warnings;  // to print on standard error before running: the fields' warnings, a line each
  bool decimalSeparatorGiven = false;  // --decimal-sep was on the command line
};

// Reads the arguments after the program's name. localeDecimalSeparator is
// the separator of the user's number settings, the default of
// --decimal-sep. Writes nothing and never ends the program.
CliArguments parseCliArguments(const std::vector<std::string>& arguments, std::string_view localeDecimalSeparator);

}  // namespace sunrise
