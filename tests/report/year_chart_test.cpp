#include "report/year_chart.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "common/file_error_reason.h"
#include "common/utf8_path.h"
#include "report/append_file.h"
#include "report/chart_file.h"
#include "report/report_csv.h"
#include "solar/fixtures.h"
#include "commands/prelude.h"

namespace sunrise {
namespace {

using testing::fieldsOf;
using testing::Typed;
namespace fs = std::filesystem;

struct Point {
  double x, y;
};

// What the test reads back from a chart: the plot's frame and the points
// of the sunrise and sunset lines.
struct DrawnChart {
  std::string svg;
  ChartFrame plot;
  std::vector<Point> sunrise, sunset;
  std::vector<YearRow> rows;
  PreludeOutcome prelude;

  // The rows share the plot's width equally, so this has a meaning only when there is at least one
  // row.
  double dayWidth() const { return plot.width / static_cast<double>(rows.size()); }
  // The hour of zone time at the drawing's height y.
  double hourAt(double y) const { return 24.0 - (y - plot.top) / plot.height * 24.0; }
  // Hours run upwards while y grows downwards: hourAt gives 24 at plot.top and 0 at the bottom
  // edge. One pixel is therefore 1 / pixelsPerHour() of an hour, which serves as the tolerance
  // below.
  double pixelsPerHour() const { return plot.height / 24.0; }
};

// The space before the name keeps a search for x from matching the end of a longer name such as
// rx. A missing attribute gives NAN, which fails later comparisons instead of passing for a zero.
double attribute(const std::string& element, const std::string& name) {
  std::smatch m;
  if (!std::regex_search(element, m, std::regex(" " + name + "='([-0-9.]+)'"))) return NAN;
  return std::stod(m[1]);
}

// Returns the opening tag with this id, or an empty string, from which attribute() then reads NAN.
// Excluding > keeps the match inside one tag.
std::string element(const std::string& svg, const std::string& id) {
  std::smatch m;
  if (!std::regex_search(svg, m, std::regex("<[a-z]+ [^>]*id='" + id + "'[^>]*>"))) return {};
  return m[0];
}

// Collects the end points of the M and L commands: "M10 20L30 40" gives (10, 20) and (30, 40).
// Breaks in the line are not kept, and a missing path gives no points, just as an empty one does.
std::vector<Point> linePoints(const std::string& svg, const std::string& id) {
  std::smatch m;
  std::vector<Point> points;
  if (!std::regex_search(svg, m, std::regex("id='" + id + "'[^>]* d='([^']*)'"))) return points;
  const std::string d = m[1];
  const std::regex point("[ML]([-0-9.]+) ([-0-9.]+)");
  for (auto it = std::sregex_iterator(d.begin(), d.end(), point); it != std::sregex_iterator(); ++it)
    points.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
  return points;
}

DrawnChart draw(const Typed& typed, std::string_view choice = text(Text::summerByRule)) {
  DrawnChart chart;
  chart.prelude = runPrelude(fieldsOf(typed));
  EXPECT_TRUE(chart.prelude.accepted()) << chart.prelude.message.value_or("");
  std::string summer = chart.prelude.fields.summerTime;
  computeYearTable(chart.prelude.input, summer, {}, [&](const YearRow& row) { chart.rows.push_back(row); });
  chart.svg = yearChartSvg(chart.prelude.input, chart.prelude.fields, chart.rows, ",", choice);
  const std::string plot = element(chart.svg, "plot");
  chart.plot = {attribute(plot, "x"), attribute(plot, "y"), attribute(plot, "width"), attribute(plot, "height")};
  chart.sunrise = linePoints(chart.svg, "sunrise");
  chart.sunset = linePoints(chart.svg, "sunset");
  return chart;
}

// "08:59" of the report's CSV row as hours.
double csvHour(const std::string& clock) { return std::stod(clock.substr(0, 2)) + std::stod(clock.substr(3, 2)) / 60.0; }

std::vector<std::string> csvCells(const YearRow& row) {
  std::vector<std::string> cells;
  std::string line = csvRow(row, false);
  for (std::size_t start = 0;;) {
    const std::size_t comma = line.find(',', start);
    cells.push_back(line.substr(start, comma - start));
    if (comma == std::string::npos) return cells;
    start = comma + 1;
  }
}

// The pieces of a band's path, one day's column each, by its left edge
// and its hours.
struct Piece {
  double x, to, from;
};

std::vector<Piece> pieces(const DrawnChart& chart, const std::string& d) {
  std::vector<Piece> out;
  const std::regex piece("M([-0-9.]+) ([-0-9.]+)h[-0-9.]+V([-0-9.]+)");
  for (auto it = std::sregex_iterator(d.begin(), d.end(), piece); it != std::sregex_iterator(); ++it)
    out.push_back({std::stod((*it)[1]), chart.hourAt(std::stod((*it)[2])), chart.hourAt(std::stod((*it)[3]))});
  return out;
}
std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The order is day, month, year, latitude in degrees, minutes and side, longitude likewise, then
// the zone.
const Typed kMoscow{"1", "1", "2024", "55", "45", "N", "37", "37", "E", "3"};
const Typed kMurmansk{"1", "1", "2024", "68", "58", "N", "33", "5", "E", "3"};
const Typed kSydney{"1", "1", "2025", "33", "52", "S", "151", "13", "E", "10"};

// Each day's sunrise and sunset stand at the hours of the report's row, to
// a pixel, one point a day with the event and none on the polar days.
TEST(YearChart, TheLinesStandAtTheHoursOfTheReportsRows) {
  const struct {
    const char* name;
    Typed typed;
  } cases[] = {{"Moscow from 1.1.2024", kMoscow}, {"Murmansk from 1.1.2024", kMurmansk},
               {"Sydney from 1.1.2025", kSydney}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DrawnChart chart = draw(c.typed);
    ASSERT_FALSE(chart.rows.empty());
    ASSERT_GT(chart.plot.height, 0.0);
    std::size_t withSunrise = 0, withSunset = 0;
    for (std::size_t i = 0; i < chart.rows.size(); ++i) {
      const double centre = chart.plot.left + (static_cast<double>(i) + 0.5) * chart.dayWidth();
      const auto at = [&](const std::vector<Point>& line) -> const Point* {
        for (const Point& p : line)
          if (std::abs(p.x - centre) < 0.01) return &p;
        return nullptr;
      };
      const std::vector<std::string> cells = csvCells(chart.rows[i]);
      if (cells[1] != "Normal") {
        EXPECT_EQ(at(chart.sunrise), nullptr) << cells[0];
        EXPECT_EQ(at(chart.sunset), nullptr) << cells[0];
        continue;
      }
      ++withSunrise;
      const Point* rise = at(chart.sunrise);
      ASSERT_NE(rise, nullptr) << cells[0];
      EXPECT_NEAR(chart.hourAt(rise->y), csvHour(cells[2]), 1.0 / chart.pixelsPerHour()) << cells[0] << " sunrise";
      // The first day of a polar day has a sunrise and no sunset.
      const Point* set = at(chart.sunset);
      if (cells[3].empty()) {
        EXPECT_EQ(set, nullptr) << cells[0];
        continue;
      }
      ++withSunset;
      ASSERT_NE(set, nullptr) << cells[0];
      EXPECT_NEAR(chart.hourAt(set->y), csvHour(cells[3]), 1.0 / chart.pixelsPerHour()) << cells[0] << " sunset";
    }
    EXPECT_EQ(chart.sunrise.size(), withSunrise);
    EXPECT_EQ(chart.sunset.size(), withSunset);
  }
}

// Murmansk: the polar night of early January and December and the polar
// day of summer fill their columns from 0 to 24 hours, and are named.
TEST(YearChart, PolarNightAndDayFillTheirColumns) {
  const DrawnChart chart = draw(kMurmansk);
  for (auto [kind, id, name] : {std::tuple{DayKind::PolarNight, "band-polarNight", "Полярная ночь"},
                                std::tuple{DayKind::PolarDay, "band-polarDay", "Полярный день"}}) {
    std::smatch m;
    ASSERT_TRUE(std::regex_search(chart.svg, m, std::regex(std::string("id='") + id + "'[^>]* d='([^']*)'"))) << id;
    const std::string d = m[1];
    std::vector<double> columns;
    for (const Piece& p : pieces(chart, d)) {
      EXPECT_NEAR(p.to, 24.0, 1e-9) << id;
      // The first day of a polar day holds it from the meridian only (its
      // own test below).
      if (std::abs(p.from) > 1e-9) continue;
      columns.push_back(p.x);
    }
    std::vector<double> expected;
    for (std::size_t i = 0; i < chart.rows.size(); ++i)
      if (chart.rows[i].day.kind == kind) expected.push_back(chart.plot.left + static_cast<double>(i) * chart.dayWidth());
    ASSERT_GT(expected.size(), 20u) << id;
    ASSERT_EQ(columns.size(), expected.size()) << id;
    for (std::size_t k = 0; k < columns.size(); ++k) EXPECT_NEAR(columns[k], expected[k], 0.01) << id;
    EXPECT_NE(chart.svg.find(name), std::string::npos) << name;
  }
}

// Murmansk: on 20 May 2024 (68°58′ N 33°05′ E) the Sun rises at 1:04 and does not
// set again until July. That day's column is polar day from the meridian,
// where the formulas put its sunset, to midnight, with no evening twilight
// and no sunset line; the days around it are as they were.
TEST(YearChart, TheFirstDayOfPolarDayIsPolarFromTheMeridian) {
  Typed may = kMurmansk;
  may.day = "15";
  may.month = "5";
  const DrawnChart chart = draw(may);
  const auto column = [&](std::size_t i) { return chart.plot.left + static_cast<double>(i) * chart.dayWidth(); };
  std::smatch m;
  ASSERT_TRUE(std::regex_search(chart.svg, m, std::regex("id='band-polarDay'[^>]* d='([^']*)'")));
  const std::string d = m[1];
  std::vector<Piece> partial;
  for (const Piece& p : pieces(chart, d))
    if (std::abs(p.from) > 1e-9) partial.push_back(p);
  ASSERT_EQ(partial.size(), 1u);
  ASSERT_GE(chart.rows.size(), 7u);
  const YearRow& first = chart.rows[5];
  ASSERT_EQ(csvCells(first)[0], "20.05.2024");
  EXPECT_EQ(csvCells(first)[3], "");
  EXPECT_EQ(csvCells(chart.rows[4])[3], "00:12");
  EXPECT_NEAR(partial[0].x, column(5), 0.01);
  EXPECT_NEAR(partial[0].from, first.day.sunset.hour + first.day.sunset.minute / 60.0, 1.0 / chart.pixelsPerHour());
  // The day band ends at the meridian too.
  ASSERT_TRUE(std::regex_search(chart.svg, m, std::regex("id='band-day'[^>]* d='([^']*)'")));
  const std::string day = m[1];
  for (const Piece& p : pieces(chart, day))
    if (std::abs(p.x - column(5)) < 0.01) {
      EXPECT_NEAR(p.to, partial[0].from, 1e-9);
    }
  for (const Point& p : chart.sunset) EXPECT_GT(std::abs(p.x - (column(5) + chart.dayWidth() / 2.0)), 0.01);
}

// Sydney by the rule: summer time from 30 March to 25 October. A dashed
// mark stands at the first day of each new time, and the line jumps there
// by the hour.
TEST(YearChart, TheClockSwitchesAreMarked) {
  const DrawnChart chart = draw(kSydney);
  std::vector<std::size_t> switches;
  // Starts at 1 because a switch is a difference from the row before; the first row cannot be one.
  for (std::size_t i = 1; i < chart.rows.size(); ++i)
    if (chart.rows[i].summerText != chart.rows[i - 1].summerText) switches.push_back(i);
  ASSERT_EQ(switches.size(), 2u);
  const std::regex mark("<line class='switch' x1='([-0-9.]+)'");
  std::vector<double> marks;
  for (auto it = std::sregex_iterator(chart.svg.begin(), chart.svg.end(), mark); it != std::sregex_iterator(); ++it)
    marks.push_back(std::stod((*it)[1]));
  ASSERT_EQ(marks.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    const std::size_t i = switches[k];
    EXPECT_NEAR(marks[k], chart.plot.left + static_cast<double>(i) * chart.dayWidth(), 0.01);
    // Indexing the line by row works only because Sydney has a sunrise every day, so point i
    // belongs to row i. With Murmansk's polar days the two would drift apart.
    const double jump = chart.hourAt(chart.sunrise[i].y) - chart.hourAt(chart.sunrise[i - 1].y);
    // The tolerance of 0.1 hour, 6 minutes, leaves room for the sun's own change from one day to
    // the next.
    EXPECT_NEAR(jump, k == 0 ? 1.0 : -1.0, 0.1) << "at the row " << i;
  }
  // The labels carry the first day of the new time, so summer time lasting to 25 October is marked
  // 26.10. The second label has a true minus sign, not a hyphen.
  EXPECT_NE(chart.svg.find(">30.03 +1 ч<"), std::string::npos);
  EXPECT_NE(chart.svg.find(">26.10 −1 ч<"), std::string::npos);
  // draw() computes the rows in the same way whatever the choice text says; that text only goes
  // into the title. So a title without switching still comes with two marks.
  EXPECT_EQ(count(draw(kMoscow, "не переводить").svg, "class='switch'"), 2u) << "the marks follow the rows";
}

TEST(YearChart, TheTitleNamesThePlaceTheStartTheZoneAndTheChoice) {
  const DrawnChart chart = draw(kSydney, "по поясу места <Australia/Sydney>");
  EXPECT_NE(chart.svg.find(">Восход и заход Солнца с 1.1.2025 до конца года<"), std::string::npos);
  EXPECT_NE(chart.svg.find("Широта 33° 52′ S, долгота 151° 13′ E; пояс 10; летнее время: по поясу места "
                           "&lt;Australia/Sydney&gt;<"),
            std::string::npos)
      << chart.svg.substr(0, 1200);
  // No choice is passed here, so this also pins the wording of kSummerByRuleText, the default.
  EXPECT_NE(draw(kMoscow).svg.find("летнее время: по правилу<"), std::string::npos);
  for (const char* legend : {"Ночь", "Астрономические сумерки", "Навигационные сумерки", "Гражданские сумерки",
                             "День", "Восход", "Заход", "Перевод часов"})
    EXPECT_NE(chart.svg.find(std::string(">") + legend + "<"), std::string::npos) << legend;
}

// Every band's fill is a pattern, each with its own ground, so that the
// bands part in colour, and all but the plainest by a texture too.
TEST(YearChart, EachBandHasAPatternOfItsOwn) {
  const std::string svg = draw(kMurmansk).svg;
  std::vector<std::string> grounds;
  // Group 1 is the pattern's id, group 2 its ground colour, and group 3 the start of a texture.
  // The last is optional, so that a plain pattern is still counted.
  const std::regex pattern("<pattern id='(\\w+)'[^>]*><rect [^>]*fill='(#[0-9a-f]{6})'/>(<g )?");
  std::size_t textured = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), pattern); it != std::sregex_iterator(); ++it) {
    for (const std::string& ground : grounds) EXPECT_NE(ground, (*it)[2]) << (*it)[1];
    grounds.push_back((*it)[2]);
    if ((*it)[3].matched) ++textured;
    // A pattern must also be used as a fill somewhere in the drawing, not merely defined.
    EXPECT_NE(svg.find("fill='url(#" + std::string((*it)[1]) + ")'"), std::string::npos) << (*it)[1];
  }
  // Without this count the loop would pass on a chart where the expression matches nothing.
  EXPECT_EQ(grounds.size(), 7u);
  EXPECT_GE(textured, 5u);
}

TEST(YearChart, AnyRowsGiveADocument) {
  const DrawnChart chart = draw(kMoscow);
  // No rows (a start beyond the year's last day): the frame and legend.
  const std::string empty = yearChartSvg(chart.prelude.input, chart.prelude.fields, {}, ",");
  EXPECT_TRUE(empty.starts_with("<?xml version='1.0' encoding='UTF-8'?>\n<svg "));
  EXPECT_TRUE(empty.ends_with("</svg>\n"));
  EXPECT_EQ(empty.find("id='sunrise'"), std::string::npos);
  // Figures that are not finite draw nothing of their own.
  std::vector<YearRow> rows(2, chart.rows.front());
  rows[1].day.sunrise.hour = NAN;
  rows[1].day.astroBegin.hour = INFINITY;
  rows[1].rowMonth = NAN;
  const std::string odd = yearChartSvg(chart.prelude.input, chart.prelude.fields, rows, ",");
  EXPECT_EQ(odd.find("nan"), std::string::npos);
  EXPECT_EQ(odd.find("inf"), std::string::npos);
}

TEST(YearChart, NamedAsTheReportWithSvg) {
  // 68°58′ is 68 + 58/60 = 68.967, rounded to 68,97; 55°45′ is exactly 55.75.
  EXPECT_EQ(yearChartFileName(draw(kMurmansk).prelude.input, ","), "Восход и заход Солнца с 1.1.2024 на широте 68,97.svg");
  EXPECT_EQ(yearChartFileName(draw(kMoscow).prelude.input, "."), "Восход и заход Солнца с 1.1.2024 на широте 55.75.svg");
}

TEST(XmlText, EscapesAndReplacesWhatXmlDoesNotTake) {
  // EF BF BD is U+FFFD, the replacement character, and it stands in once for each bad byte: the
  // two bytes of the overlong form give two, and the four of a code above U+10FFFF give four. The
  // explicit length 9 keeps the text after the nul. The literal is split before "bell" because b
  // and e are hex digits and would be read into the escape.
  const struct {
    std::string in, out;
  } cases[] = {
      {"по правилу", "по правилу"},
      {"a<b>&\"c'", "a&lt;b&gt;&amp;&quot;c&#39;"},
      {"tab\tline\nend", "tab\tline\nend"},
      {std::string("nul\0bell\x07", 9), "nul\xEF\xBF\xBD" "bell\xEF\xBF\xBD"},
      {"cut \xD0", "cut \xEF\xBF\xBD"},
      {"\xC0\xAF overlong", "\xEF\xBF\xBD\xEF\xBF\xBD overlong"},
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
      {"\xEF\xBF\xBF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // U+FFFF
      {"\xF0\x9F\x8C\x85", "\xF0\x9F\x8C\x85"},                  // 🌅
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(xmlText(c.in), c.out) << c.in;
}

// A fresh folder under the system's temporary folder, removed afterwards.
class ChartFolder : public ::testing::Test {
 protected:
  // The random number and the test's name keep tests running at the same time in separate folders.
  // A leftover of the same name is cleared first, so names() sees only what the test made.
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("sunrise-chart-test-" + std::to_string(std::random_device{}()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Binary mode keeps line ends as written. A file that cannot be opened reads as an empty string.
  static std::string bytesOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  // A directory is listed in no fixed order, so comparing this with a list is sound only for a
  // single name, as the tests do.
  std::vector<std::string> names() const {
    std::vector<std::string> all;
    for (const auto& entry : fs::directory_iterator(folder_)) all.push_back(utf8FromPath(entry.path().filename()));
    return all;
  }

  fs::path folder_;
};

TEST_F(ChartFolder, TheChartReplacesTheFileOfItsName) {
  const fs::path path = folder_ / pathFromUtf8("график.svg");
  ASSERT_FALSE(writeChartFile(utf8FromPath(path), "<svg>first</svg>").error);
  EXPECT_EQ(bytesOf(path), "<svg>first</svg>");
  {
    // The old content is far longer than the new, so a write that failed to shorten the file would
    // leave a tail of x. The block closes the stream before the chart is written again.
    std::ofstream longer(path, std::ios::binary);
    longer << std::string(100000, 'x');
  }
  const ChartFileOutcome second = writeChartFile(utf8FromPath(path), "<svg>second</svg>");
  ASSERT_FALSE(second.error) << second.error.message();
  EXPECT_FALSE(second.waited);
  EXPECT_EQ(bytesOf(path), "<svg>second</svg>");
  // One name in the folder shows that no helper file is left beside the chart.
  EXPECT_EQ(names(), std::vector<std::string>{"график.svg"});
}

TEST_F(ChartFolder, AFailureLeavesNothingBehind) {
  // The parent folder is not created on the way: its absence comes back as the error.
  const ChartFileOutcome missing = writeChartFile(utf8FromPath(folder_ / "missing" / "a.svg"), "<svg/>");
  EXPECT_EQ(missing.error, std::errc::no_such_file_or_directory);
  // A folder already bearing the chart's name cannot be replaced by a file; it must survive the
  // failed attempt.
  fs::create_directory(folder_ / "a.svg");
  const ChartFileOutcome folder = writeChartFile(utf8FromPath(folder_ / "a.svg"), "<svg/>");
  EXPECT_TRUE(folder.error);
  EXPECT_TRUE(fs::is_directory(folder_ / "a.svg"));
  EXPECT_EQ(names(), std::vector<std::string>{"a.svg"});
}

// The number of a process that has ended: a child that was waited for, or
// on Windows a number no process has.
std::uint64_t goneProcess() {
#ifdef _WIN32
  return 0xFFFFFFFCu;
#else
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return static_cast<std::uint64_t>(child);
#endif
}

// The new files a killed chart left beside a chart's name go with the next
// chart; one of a program that still runs (this one), and names that only
// look like one, stay.
TEST_F(ChartFolder, TheNextChartRemovesWhatAKilledOneLeft) {
  const std::string path = utf8FromPath(folder_ / pathFromUtf8("Восход и заход Солнца с 1.1.2024 на широте 55,75.svg"));
  const std::uint64_t gone = goneProcess();
  const std::string leftover = newChartFilePath(path, gone, 3);
  const std::vector<std::string> kept = {
      newChartFilePath(path, thisProcess(), 1000),
      path + ".new-" + std::to_string(gone),
      path + ".new-" + std::to_string(gone) + "-3.bak",
      path + ".new-0" + std::to_string(gone) + "-3",
      utf8FromPath(folder_ / "notes.svg") + ".new-" + std::to_string(gone) + "-3",
  };
  std::ofstream(pathFromUtf8(leftover)) << "<svg>half";
  for (const std::string& name : kept) std::ofstream(pathFromUtf8(name)) << "x";
  ASSERT_FALSE(writeChartFile(path, "<svg>whole</svg>").error);
  EXPECT_FALSE(fs::exists(pathFromUtf8(leftover)));
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(pathFromUtf8(name))) << name;
  EXPECT_EQ(bytesOf(pathFromUtf8(path)), "<svg>whole</svg>");
}

#ifndef _WIN32
// A symbolic link at the chart's name, to a file or to nothing, is left as
// it is, and so is the file it points at.
TEST_F(ChartFolder, ASymbolicLinkAtTheNameIsNotReplaced) {
  std::ofstream(folder_ / "elsewhere.svg") << "<svg>elsewhere</svg>";
  fs::create_symlink(folder_ / "elsewhere.svg", folder_ / "a.svg");
  fs::create_symlink(folder_ / "gone.svg", folder_ / "b.svg");
  const ChartFileOutcome toAFile = writeChartFile(utf8FromPath(folder_ / "a.svg"), "<svg>mine</svg>");
  EXPECT_EQ(toAFile.error, fileFaultError(FileFault::LinkAtName));
  const ChartFileOutcome toNothing = writeChartFile(utf8FromPath(folder_ / "b.svg"), "<svg>mine</svg>");
  EXPECT_EQ(toNothing.error, std::errc::no_such_file_or_directory);
  EXPECT_TRUE(fs::is_symlink(folder_ / "a.svg"));
  EXPECT_TRUE(fs::is_symlink(folder_ / "b.svg"));
  EXPECT_EQ(bytesOf(folder_ / "elsewhere.svg"), "<svg>elsewhere</svg>");
  std::vector<std::string> all = names();
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<std::string>{"a.svg", "b.svg", "elsewhere.svg"}));
}
#endif

// Another program writing the chart holds its file: this one waits, says
// so, and then puts its own whole chart in place.
TEST_F(ChartFolder, AChartWaitsForTheOtherWriter) {
  const std::string path = utf8FromPath(folder_ / "a.svg");
  std::error_code error;
  std::unique_ptr<AppendFile> other = openAppendFile(path, error);
  ASSERT_TRUE(other) << error.message();
  ASSERT_EQ(other->tryLock(error), LockAttempt::Taken);
  ASSERT_FALSE(other->append("<svg>the other's</svg>"));
  std::vector<LockWait> heard;
  const ChartFileOutcome outcome = writeChartFile(path, "<svg>mine</svg>", [&](LockWait wait) {
    heard.push_back(wait);
    // The third call destroys the other writer's file object and with it the hold on the file,
    // while writeChartFile is still waiting. The list of exactly three calls below shows that the
    // wait then ended without another notice.
    if (heard.size() == 3) other.reset();
  });
  ASSERT_FALSE(outcome.error) << outcome.error.message();
  EXPECT_TRUE(outcome.waited);
  EXPECT_EQ(heard, (std::vector<LockWait>{LockWait::Begins, LockWait::GoesOn, LockWait::GoesOn}));
  // The other writer's text is replaced as a whole, not added to.
  EXPECT_EQ(bytesOf(folder_ / "a.svg"), "<svg>mine</svg>");
  EXPECT_EQ(names(), std::vector<std::string>{"a.svg"});
}

}  // namespace
}  // namespace sunrise
