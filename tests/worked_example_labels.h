// The result labels of the worked example (1 January 2024 at 55°45′ N
// 37°37′ E, zone 3, twilight -6) with "," as the decimal separator, in
// reading order, read from tests/golden/worked_example_labels.txt.
#pragma once

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace sunrise::testing {

// Label name and its text, one pair per row of the file; empty when the
// file cannot be read, which a test then sees as its labels missing.
inline std::vector<std::pair<std::string, std::string>> workedExampleLabels() {
  std::vector<std::pair<std::string, std::string>> rows;
  std::ifstream file(SUNRISE_WORKED_EXAMPLE_LABELS, std::ios::binary);
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    rows.emplace_back(line.substr(0, tab), line.substr(tab + 1));
  }
  return rows;
}

// The text of one label of the worked example ("" if the file has none).
inline std::string workedExampleLabel(const std::string& name) {
  for (auto& [label, text] : workedExampleLabels())
    if (label == name) return text;
  return {};
}

}  // namespace sunrise::testing
