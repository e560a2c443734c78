#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/cli_run.h"
#include "input/fields.h"

namespace sunrise {
namespace {

// The golden figures are glibc's. MinGW-w64's maths library, which the
// Windows build has, differs from it in the last bits of sin, cos, asin,
// acos and atan, and the declination rate and the cosines near zero make
// more of that; so there a figure need only agree to a billionth of its
// size (of 1 below 1), far finer than the minutes and hundredths the texts
// show. The texts themselves are compared exactly everywhere.
#ifdef _WIN32
constexpr double kFigureTolerance = 1e-9;
#else
constexpr double kFigureTolerance = 0.0;
#endif

// Compares two JSON values; numbers bit for bit (so 0.0 and -0.0 differ)
// or within kFigureTolerance, everything else exactly. Returns the path of
// the first difference.
std::string firstDifference(const nlohmann::json& got, const nlohmann::json& want, const std::string& path) {
  if (want.is_number() && got.is_number()) {
    const double g = got.get<double>();
    const double w = want.get<double>();
    if (std::bit_cast<std::uint64_t>(g) == std::bit_cast<std::uint64_t>(w)) return "";
    if (std::fabs(g - w) <= kFigureTolerance * std::fmax(1.0, std::fabs(w))) return "";
    std::ostringstream message;
    message.precision(17);
    message << path << ": got " << g << ", want " << w;
    return message.str();
  }
  if (want.is_object() && got.is_object()) {
    if (want.size() != got.size()) return path + ": different keys";
    for (const auto& [key, value] : want.items()) {
      if (!got.contains(key)) return path + "." + key + ": missing";
      const std::string difference = firstDifference(got[key], value, path + "." + key);
      if (!difference.empty()) return difference;
    }
    return "";
  }
  if (got != want) return path + ": got " + got.dump() + ", want " + want.dump();
  return "";
}

TEST(Golden, ComputeCommandOutputsBitForBit) {
  std::ifstream file(SUNRISE_GOLDEN_DIR "/compute_command.jsonl");
  ASSERT_TRUE(file) << "golden file missing";
  std::string line;
  int cases = 0;
  while (std::getline(file, line)) {
    const auto golden = nlohmann::json::parse(line);
    CliRequest request;
    request.json = true;
    request.decimalSeparator = ",";
    for (const FieldRow& field : kFields) request.fields[field.field] = golden["fields"][std::string(field.control)];
    std::ostringstream out, err;
    runCli(request, out, err);
    const std::string difference = firstDifference(nlohmann::json::parse(out.str()), golden["expected"], "");
    EXPECT_EQ(difference, "") << "fields " << golden["fields"].dump();
    // Byte for byte as nlohmann's dump lays out what it reads: the
    // program's own writer gives the text that nlohmann's gave.
    const auto read = nlohmann::ordered_json::parse(out.str());
    EXPECT_EQ(out.str(), read.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n")
        << "fields " << golden["fields"].dump();
    ++cases;
  }
  EXPECT_GT(cases, 100);
}

}  // namespace
}  // namespace sunrise
