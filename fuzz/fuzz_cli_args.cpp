// Feeds arbitrary argument vectors to the command-line parsing of
// sunrise-cli: the input is split at NUL bytes into the arguments after the
// program's name; its first byte picks the locale's decimal separator. A
// request that parses and asks for the Compute command is also run, with
// its output kept in memory. The fuzzer stops on a crash, a sanitizer
// report, an exception, anything written to the program's own streams by
// the parsing, or an outcome the program could not act on: a status other
// than 0 for the help and 2 for a usage error, a missing text to print, a
// CSV request without the Year report, a field text that its field could
// not hold, a separator given that is not one harmless character, a
// message or warning that would hand the terminal a control character, a
// bidirectional control or a byte that is not UTF-8, an almanac option out
// of its range. The almanac's requests are run too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_args.h"
#include "cli/cli_run.h"
#include "cli/decimal_separator.h"
#include "cli/field_options.h"
#include "common/visible_text.h"

namespace {

using namespace sunrise;

// The program's standard streams, caught for the fuzzer's whole life: the
// parsing must not write to them.
struct CaughtStreams {
  std::ostringstream out, err;
  CaughtStreams() {
    std::cout.rdbuf(out.rdbuf());
    std::cerr.rdbuf(err.rdbuf());
  }
};

CaughtStreams& caught() {
  static CaughtStreams streams;
  return streams;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CaughtStreams& streams = caught();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view separators[] = {",", ".", "", "\xd9\xab"};
  const std::string_view separator = input.empty() ? "," : separators[static_cast<unsigned char>(input[0]) % 4];
  if (!input.empty()) input.remove_prefix(1);

  std::vector<std::string> arguments;
  while (!input.empty()) {
    const std::size_t end = std::min(input.find('\0'), input.size());
    arguments.emplace_back(input.substr(0, end));
    input.remove_prefix(std::min(end + 1, input.size()));
  }

  const CliArguments parsed = parseCliArguments(arguments, separator);
  if (!streams.out.str().empty() || !streams.err.str().empty()) std::abort();
  if (visibleLines(parsed.err) != parsed.err || visibleLines(parsed.warnings) != parsed.warnings) std::abort();
  if (!parsed.run) {
    if (parsed.status == 0 && (parsed.out.empty() || !parsed.err.empty())) std::abort();
    if (parsed.status == 2 && (parsed.err.empty() || !parsed.out.empty())) std::abort();
    if (parsed.status != 0 && parsed.status != 2) std::abort();
    return 0;
  }
  const CliRequest& request = parsed.request;
  if (request.csv && !request.yearReport && !request.batch) std::abort();
  if (request.batch && (request.gps || (request.csv && (request.yearReport || request.yearChart)))) std::abort();
  if (!request.yearReport && !request.reportFolder.empty()) std::abort();
  if (!parsed.decimalSeparatorGiven && request.decimalSeparator != separator) std::abort();
  if (parsed.decimalSeparatorGiven && decimalSeparatorError(request.decimalSeparator)) std::abort();
  // Each text is one its field holds: typing it again changes nothing.
  for (const FieldOption& option : kFieldOptions) {
    const TypedFieldText typed = typeIntoField(option, request.fields[option.field]);
    if (typed.error || typed.text != request.fields[option.field]) std::abort();
  }
  // The almanac's options are in their ranges, and left alone without it.
  const AlmanacOptions& almanac = request.almanacOptions;
  if (almanac.momentMinutes < 0 || almanac.momentMinutes > 1439) std::abort();
  if (!(almanac.eyeHeightMetres >= 0.0 && almanac.eyeHeightMetres <= 100.0)) std::abort();
  if (almanac.observedBearing && !(*almanac.observedBearing >= 0.0 && *almanac.observedBearing <= 360.0)) std::abort();
  if (!request.almanac && (almanac.observedBearing || almanac.momentMinutes != 12 * 60 || almanac.eyeHeightMetres != 10.0))
    std::abort();
  if (!request.yearReport) {
    std::ostringstream out, err;
    const int status = request.almanac ? runAlmanacCli(request, out, err) : runCli(request, out, err);
    if (status != 0 && status != 1) std::abort();
  }
  return 0;
}
