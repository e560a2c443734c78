#include "cli/system_console.h"

namespace sunrise {

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return args;
}

// The streams are bytes already.
void prepareStandardStreams() {}

}  // namespace sunrise
