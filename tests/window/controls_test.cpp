#include "window/controls.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string_view>
#include <string>
#include <vector>

#include "input/fields.h"

namespace sunrise {
namespace {

using NameCounts = std::map<std::string, int>;

// Every control name the engine's tables give each window, with how often.
std::map<std::string, NameCounts> namesInTables() {
  std::map<std::string, NameCounts> names;
  NameCounts& form1 = names["Form1"];
  for (const FieldRow& row : kFields) ++form1[std::string(row.control)];
  for (const ResultLabelRow& row : kResultLabels) ++form1[std::string(row.control)];
  for (const StaticLabelRow& row : kStaticLabels) ++form1[std::string(row.control)];
  for (const StatusLabelRow* row : {&kTodayLabel, &kClockLabel, &kStatusLabel}) ++form1[std::string(row->control)];
  ++form1[std::string(kComputeButton.control)];
  for (const PictureRow& row : kPictures) ++form1[std::string(row.control)];
  for (const TimerRow& row : kTimers) ++form1[std::string(row.control)];
  NameCounts& spr = names["spr"];
  for (const AboutLabelRow* row : {&kAboutName, &kAboutVersion, &kAboutDescription, &kAboutAuthor})
    ++spr[std::string(row->control)];
  ++spr[std::string(kAboutOk.control)];
  return names;
}

// The rows of the map in the comment of controls.h, by window: a section
// starts at "// Form1," or "// spr,", a row is "//   Name | ...".
std::map<std::string, NameCounts> namesInMap() {
  std::ifstream header(SUNRISE_CONTROLS_HEADER);
  EXPECT_TRUE(header) << SUNRISE_CONTROLS_HEADER;
  std::map<std::string, NameCounts> names;
  std::string window;
  for (std::string line; std::getline(header, line) && !line.starts_with("namespace");) {
    for (const char* section : {"Form1", "spr"})
      if (line.starts_with(std::string("// ") + section + ",")) window = section;
    if (window.empty() || !line.starts_with("//   ")) continue;
    const std::string row = line.substr(5);
    if (row.find(" |") == std::string::npos) continue;
    ++names[window][row.substr(0, row.find(' '))];
  }
  return names;
}

std::vector<std::string> namesNotOnce(const NameCounts& counts) {
  std::vector<std::string> wrong;
  for (const auto& [name, count] : counts)
    if (count != 1) wrong.push_back(name + " x" + std::to_string(count));
  return wrong;
}

TEST(ControlsMap, EachControlNameIsDefinedOnceInTheTables) {
  for (const auto& [window, counts] : namesInTables())
    EXPECT_EQ(namesNotOnce(counts), std::vector<std::string>{}) << window;
}

// The map is how a reader learns what Label23 is; it must not drift from
// the tables: every control has its one row, and no row names a control
// the windows do not have.
TEST(ControlsMap, TheMapHasOneRowForEachControlAndNoOther) {
  const std::map<std::string, NameCounts> tables = namesInTables();
  const std::map<std::string, NameCounts> map = namesInMap();
  ASSERT_EQ(map.size(), tables.size());
  for (const auto& [window, counts] : tables) {
    ASSERT_TRUE(map.contains(window)) << window;
    const NameCounts& rows = map.at(window);
    EXPECT_EQ(namesNotOnce(rows), std::vector<std::string>{}) << window;
    for (const auto& entry : counts)
      EXPECT_TRUE(rows.contains(entry.first)) << window << ": no row for " << entry.first;
    for (const auto& entry : rows)
      EXPECT_TRUE(counts.contains(entry.first)) << window << ": no control " << entry.first;
  }
}

using Twins = std::vector<std::string_view>;

TEST(MetricTwins, TheWindowsFamiliesHaveTheirsAndOthersNone) {
  const struct {
    std::string_view family;
    Twins twins;
  } cases[] = {
      {"Times New Roman", {"Liberation Serif", "Tinos"}},
      {"times new roman", {"Liberation Serif", "Tinos"}},
      {"Arial", {"Liberation Sans", "Arimo"}},
      {"ARIAL", {"Liberation Sans", "Arimo"}},
      {"Arial Black", {}},
      {"Times", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(metricTwins(c.family), c.twins) << '"' << c.family << '"';
}

// Every family the windows use is one that has twins, or a system without
// it would lay the labels out in whatever face it falls back on.
TEST(MetricTwins, EveryStyleOfTheWindowsHasThem) {
  for (const TextStyle& style : {kCaptionStyle, kTitleStyle, kClockStyle, kStatusStyle, resultStyle(kBlack), kFieldStyle})
    EXPECT_FALSE(metricTwins(style.family).empty()) << style.family;
}

// The lifebuoy is the pointer over what can be clicked: Compute, the link,
// and the picture buttons, and over nothing else.
TEST(Controls, TheLifebuoyColumnsNameTheClickableControls) {
  std::vector<std::string_view> lifebuoy;
  if (kComputeButton.lifebuoyPointer) lifebuoy.push_back(kComputeButton.control);
  for (const StaticLabelRow& row : kStaticLabels)
    if (row.lifebuoyPointer) lifebuoy.push_back(row.control);
  for (const PictureRow& row : kPictures)
    if (row.lifebuoyPointer) lifebuoy.push_back(row.control);
  EXPECT_EQ(lifebuoy, (std::vector<std::string_view>{"Command1", "Label20", "Image8", "Image3", "Image4"}));
}

}  // namespace
}  // namespace sunrise
