// sunrise-cli: the Compute command of the window, on the command line.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_args.h"
#include "cli/cli_gps.h"
#include "cli/cli_run.h"
#include "cli/system_console.h"
#include "window/user_locale.h"

int main(int argc, char** argv) {
  sunrise::prepareStandardStreams();
#ifdef SIGXFSZ
  // A report that reaches the file size limit gets an error from its write
  // instead of ending the program, so that it can take itself back out of
  // the file.
  std::signal(SIGXFSZ, SIG_IGN);
#endif

  // Numbers are shown with the decimal separator of the user's regional
  // settings, by the same rule as in the window.
  const sunrise::CliArguments parsed =
      sunrise::parseCliArguments(sunrise::commandLineArguments(argc, argv), sunrise::userDecimalSeparator());
  if (!parsed.run) {
    std::cout << parsed.out;
    std::cerr << parsed.err;
    return parsed.status;
  }
  sunrise::CliRequest request = parsed.request;
  // The position and date from the ship's GPS, before the command runs.
  if (!sunrise::takeGpsFix(request, std::cerr)) return 1;
  if (request.yearReport) return sunrise::runYearReportCli(request, std::cout, std::cerr);
  return sunrise::runCli(request, std::cout, std::cerr);
}
