// sunrise-cli: the Compute command of the window, on the command line.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_args.h"
#include "cli/cli_run.h"
#include "cli/system_console.h"
#include "report/report_file.h"
#include "report/report_folder.h"
#include "window/user_locale.h"

int main(int argc, char** argv) {
  sunrise::prepareStandardStreams();
#ifdef SIGXFSZ
  // A report that reaches the file size limit gets an error from its write
  // instead of ending the program, so that it can take itself back out of
  // the file.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  // A report being written when the program is told to end is taken back
  // out of its file first.
  sunrise::putBackReportsOnEnd();

  // Numbers are shown with the decimal separator of the user's regional
  // settings, by the same rule as in the window.
  const sunrise::CliArguments parsed =
      sunrise::parseCliArguments(sunrise::commandLineArguments(argc, argv), sunrise::userDecimalSeparator());
  if (!parsed.run) {
    std::cout << parsed.out;
    std::cerr << parsed.err;
    return parsed.status;
  }
  const sunrise::CliRequest& request = parsed.request;
  // What a killed run left unfinished in the report folder goes first.
  if (request.yearReport && !request.csv)
    sunrise::rollBackUnfinishedReports(request.reportFolder.empty() ? sunrise::defaultReportFolder()
                                                                    : request.reportFolder);
  if (request.yearReport) return sunrise::runYearReportCli(request, std::cout, std::cerr);
  return sunrise::runCli(request, std::cout, std::cerr);
}
