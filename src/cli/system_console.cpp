#include "cli/system_console.h"

#include <clocale>

namespace sunrise {

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return args;
}

// The streams are bytes already.
void prepareStandardStreams() {}

// Only the separator is taken from the locale; every number the program
// reads or writes goes through the C locale.
std::string userDecimalSeparator() {
  std::string separator = ".";
  if (std::setlocale(LC_NUMERIC, "") != nullptr) separator = std::localeconv()->decimal_point;
  std::setlocale(LC_NUMERIC, "C");
  return separator;
}

}  // namespace sunrise
