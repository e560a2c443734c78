#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/cli_run.h"
#include "input/fields.h"

namespace sunrise {
namespace {

// Compares two JSON values; numbers bit for bit (so 0.0 and -0.0 differ),
// everything else exactly. Returns the path of the first difference.
std::string firstDifference(const nlohmann::json& got, const nlohmann::json& want, const std::string& path) {
  if (want.is_number() && got.is_number()) {
    const double g = got.get<double>();
    const double w = want.get<double>();
    if (std::bit_cast<std::uint64_t>(g) == std::bit_cast<std::uint64_t>(w)) return "";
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
    ++cases;
  }
  EXPECT_GT(cases, 100);
}

}  // namespace
}  // namespace sunrise
