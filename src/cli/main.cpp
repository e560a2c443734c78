// sunrise-cli: the Compute command of the window, on the command line.
#include <cerrno>
#include <csignal>
#include <algorithm>
#include <cstdio>
#include <ext/stdio_filebuf.h>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/batch.h"
#include "texts/texts.h"
#include "cli/checked_output.h"
#include "cli/cli_args.h"
#include "cli/cli_follow.h"
#include "cli/cli_gps.h"
#include "cli/cli_place.h"
#include "cli/cli_run.h"
#include "cli/system_console.h"
#include "report/report_file.h"
#include "common/default_folder.h"
#include "common/file_error_reason.h"
#include "common/utf8_path.h"
#include "common/visible_text.h"
#include "common/user_locale.h"

namespace {

// Set when the program is asked to end while following: the loop ends
// after the line it is writing.
volatile std::sig_atomic_t endRequested = 0;

void requestEnd() { endRequested = 1; }

// The batch from its file, or from standard input for "-".
int runBatchFile(const sunrise::CliRequest& request, std::ostream& out, std::ostream& err) {
  sunrise::BatchRequest batch;
  batch.base = request;
  batch.base.batch.reset();
  batch.csv = request.csv;
  batch.strict = request.strict;
  batch.jobs = request.jobs > 0 ? request.jobs : std::max(1U, std::thread::hardware_concurrency());
  if (*request.batch == "-") {
    // Standard input through a buffer of its own: std::cin, kept in step
    // with the C library's stdin, reads a character at a time, each a call
    // that takes the stream's lock. It still hands over whatever a pipe
    // holds, without waiting for the buffer to fill.
    __gnu_cxx::stdio_filebuf<char> buffer(stdin, std::ios::in, 64 * 1024);
    std::istream in(&buffer);
    return sunrise::runBatch(in, batch, out, err);
  }
  errno = 0;
  std::ifstream file(sunrise::pathFromUtf8(*request.batch), std::ios::binary);
  if (!file) {
    const std::error_code error(errno != 0 ? errno : ENOENT, std::generic_category());
    err << sunrise::fill(sunrise::Text::fileNotOpened,
                         {sunrise::visibleText(*request.batch), sunrise::fileErrorReason(error)})
        << '\n';
    return 1;
  }
  return sunrise::runBatch(file, batch, out, err);
}

int run(const sunrise::CliArguments& parsed, std::ostream& out, std::ostream& err) {
  if (!parsed.run) {
    out << parsed.out;
    err << parsed.err;
    return parsed.status;
  }
  err << parsed.warnings;
  sunrise::CliRequest request = parsed.request;
  // The position and date from the ship's GPS, before the command runs.
  if (request.follow) {
    sunrise::catchEndRequests(requestEnd);
    return sunrise::runFollowCli(request, out, err, [] { return endRequested != 0; });
  }
  if (!sunrise::takeGpsFix(request, err)) return 1;
  // Or from a place found by its name.
  if (const int status = sunrise::takePlace(request, err); status != 0) return status;
  // What a killed run left unfinished in the report folder goes first.
  if (request.yearReport && !request.csv)
    sunrise::rollBackUnfinishedReports(request.reportFolder.empty() ? sunrise::defaultReportFolder()
                                                                    : request.reportFolder);
  if (request.batch) return runBatchFile(request, out, err);
  if (request.yearReport) return sunrise::runYearReportCli(request, out, err);
  if (request.yearChart) return sunrise::runYearChartCli(request, out, err);
  if (request.almanac) return sunrise::runAlmanacCli(request, out, err);
  return sunrise::runCli(request, out, err);
}

}  // namespace

int main(int argc, char** argv) {
  const sunrise::StandardStreams streams = sunrise::prepareStandardStreams();
#ifdef SIGXFSZ
  // A report that reaches the file size limit gets an error from its write
  // instead of ending the program, so that it can take itself back out of
  // the file.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
#ifdef SIGPIPE
  // Output into a pipe whose reader has gone fails with an error, which
  // ends the run quietly once the work is done, rather than ending the
  // program wherever it stands.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  // A report being written when the program is told to end is taken back
  // out of its file first.
  sunrise::putBackReportsOnEnd();
  // Every write is checked; output that did not arrive is a failure.
  sunrise::CheckedOutput out(stdout);
  sunrise::CheckedOutput err(stderr);
  if (!streams.errorOpen) err.failWrites(std::make_error_code(std::errc::bad_file_descriptor));
  // With nowhere for the result to go, nothing is computed or written.
  if (!streams.outputOpen) {
    out.fail(std::make_error_code(std::errc::bad_file_descriptor));
    return sunrise::finishOutput(1, out, err);
  }

  // Numbers are shown with the decimal separator of the user's regional
  // settings, by the same rule as in the window.
  const sunrise::CliArguments parsed =
      sunrise::parseCliArguments(sunrise::commandLineArguments(argc, argv), sunrise::userDecimalSeparator());
  sunrise::setLanguage(parsed.request.language);
  const int status = run(parsed, out.stream(), err.stream());
  return sunrise::finishOutput(status, out, err);
}
