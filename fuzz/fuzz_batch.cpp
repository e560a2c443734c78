// Feeds arbitrary bytes to sunrise-cli's batch as its input, JSON lines or
// CSV. The fuzzer stops on a crash, a sanitizer report, an exception, or an
// outcome a script could not rely on: a line out not for every line in
// (but the CSV form's header), an output line that is not
// well-formed JSON with the number of its line where there is one, a
// status other than 0 or 1, or anything on the error stream that is not a
// line's warning. With the year tables as CSV, a row out that does not
// start with the number of a line in, in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/batch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sunrise;
  if (size == 0) return 0;
  // The first byte chooses the output's form, the year tables and the jobs.
  const bool csv = (data[0] & 1) != 0;
  const bool years = csv && (data[0] & 4) != 0;
  BatchRequest request;
  request.csv = csv;
  request.base.yearReport = years;
  request.strict = (data[0] & 2) != 0;
  request.jobs = 1 + (data[0] >> 5);
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);

  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = runBatch(in, request, out, err);
  if (status != 0 && status != 1) std::abort();

  std::size_t linesIn = 0;
  for (std::size_t at = 0; at < input.size();) {
    const std::size_t end = input.find('\n', at);
    ++linesIn;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  std::istringstream written(out.str());
  std::size_t linesOut = 0;
  bool header = csv;
  std::size_t last = 0;
  for (std::string line; std::getline(written, line);) {
    if (header) {
      if (line != (years ? batchYearCsvHeader() : batchCsvHeader())) std::abort();
      header = false;
      continue;
    }
    if (years) {
      // A row a day of its line's table, or one for its refusal.
      std::size_t number = 0;
      const std::size_t comma = line.find(',');
      if (comma == std::string::npos || comma == 0) std::abort();
      for (std::size_t i = 0; i < comma; ++i) {
        if (line[i] < '0' || line[i] > '9') std::abort();
        number = number * 10 + static_cast<std::size_t>(line[i] - '0');
      }
      if (number < last || number == 0 || number > linesIn) std::abort();
      last = number;
      continue;
    }
    ++linesOut;
    if (csv) continue;
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) std::abort();
    if (j.contains("line")) {
      const std::size_t number = j["line"].get<std::size_t>();
      if (number <= last) std::abort();
      last = number;
    }
  }
  // A CSV header (the first line that says the form and is no JSON
  // object) is a line in and no field set out.
  if (!years && linesOut != linesIn && linesOut + 1 != linesIn) std::abort();

  std::istringstream told(err.str());
  for (std::string line; std::getline(told, line);)
    if (line.rfind("Строка ", 0) != 0) std::abort();
  return 0;
}
