// sunrise-cli: the Compute command of the window, on the command line.
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_args.h"
#include "cli/cli_run.h"

namespace {

// The name of the locale the user asked for numbers, as the C library
// looks it up: LC_ALL, then LC_NUMERIC, then LANG.
std::string numericLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGXFSZ
  // A report that reaches the file size limit gets an error from its write
  // instead of ending the program, so that it can take itself back out of
  // the file.
  std::signal(SIGXFSZ, SIG_IGN);
#endif

  // Numbers are shown with the decimal separator of the user's regional
  // settings; only the separator is taken from the locale.
  std::string separator = ".";
  const bool localeFound = std::setlocale(LC_NUMERIC, "") != nullptr;
  if (localeFound) separator = std::localeconv()->decimal_point;
  std::setlocale(LC_NUMERIC, "C");

  const sunrise::CliArguments parsed =
      sunrise::parseCliArguments(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), separator);
  if (!parsed.run) {
    std::cout << parsed.out;
    std::cerr << parsed.err;
    return parsed.status;
  }
  if (!localeFound && !parsed.decimalSeparatorGiven)
    std::cerr << "Языковые настройки " << numericLocaleName()
              << " в системе не установлены, числа пишутся с десятичной точкой.\n";

  const sunrise::CliRequest& request = parsed.request;
  if (request.yearReport) return sunrise::runYearReportCli(request, std::cout, std::cerr);
  return sunrise::runCli(request, std::cout, std::cerr);
}
