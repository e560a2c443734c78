#include "cli/batch.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace sunrise {
namespace {

const std::string kMoscow =
    R"({"day":"1","month":"1","year":"2024","lat-deg":"55","lat-min":"45","lat-side":"N","lon-deg":"37",)"
    R"("lon-min":"37","lon-side":"E","zone":"3"})";

struct BatchRun {
  int status = 0;
  std::vector<std::string> lines;
  std::string err;
};

BatchRun runOn(const std::string& input, BatchRequest request = {}) {
  std::istringstream in(input);
  std::ostringstream out, err;
  BatchRun run;
  run.status = runBatch(in, request, out, err);
  std::istringstream written(out.str());
  for (std::string line; std::getline(written, line);) run.lines.push_back(line);
  run.err = err.str();
  return run;
}

// A line as nlohmann's dump writes what it reads: the batch's own writer
// must give those very bytes (the one-line --json's before it did).
std::string inNlohmannsForm(const std::string& line) {
  return nlohmann::ordered_json::parse(line).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Each line that cannot be taken says why, with the field at fault where
// there is one, and the lines after it go on.
TEST(Batch, ALineThatCannotBeTakenSaysWhyAndTheNextGoesOn) {
  const struct {
    std::string line;
    const char* field;  // null: no field at fault
    const char* reason;
  } cases[] = {
      {"not json", nullptr, "строка не является объектом JSON"},
      {"[1, 2]", nullptr, "строка не является объектом JSON"},
      {"{\"day\":", nullptr, "строка не является объектом JSON"},
      {"", nullptr, "пустая строка"},
      {"{\"foo\":\"1\"}", nullptr, "неизвестное поле «foo»"},
      {"{\"day\":1}", "day", "не строка"},
      {"{\"day\":null}", "day", "не строка"},
      {"{\"day\":\"1\",\"day\":\"2\"}", "day", "задано в строке дважды"},
      {"{\"day\":\"1a\"}", "day", "«a» не вводится в поле «день»"},
      {"{\"lat-side\":\"NS\"}", "lat-side", "--lat-side"},
      {"{\"day\":\"\xff\"}", nullptr, "не в кодировке UTF-8"},
      {"{\"zone\":\"" + std::string(kBatchLineLimit, '1') + "\"}", nullptr, "длиннее 64 КиБ"},
  };
  for (const auto& c : cases) {
    const BatchRun run = runOn(kMoscow + "\n" + c.line + "\n" + kMoscow + "\n");
    ASSERT_EQ(run.lines.size(), 3u) << c.line.substr(0, 40);
    EXPECT_EQ(run.status, 1) << c.line.substr(0, 40);
    const auto error = nlohmann::json::parse(run.lines[1]);
    EXPECT_EQ(error["line"], 2) << c.line.substr(0, 40);
    if (c.field == nullptr) {
      EXPECT_TRUE(error["field"].is_null()) << c.line.substr(0, 40);
    } else {
      EXPECT_EQ(error["field"], c.field) << c.line.substr(0, 40);
    }
    EXPECT_NE(error["error"].get<std::string>().find(c.reason), std::string::npos)
        << c.line.substr(0, 40) << ": " << error["error"];
    EXPECT_EQ(run.lines[0], run.lines[2]);
    EXPECT_EQ(nlohmann::json::parse(run.lines[2])["labels"]["Label1"], "Восход солнца в 8 час 59 мин");
    EXPECT_EQ(run.lines[1], inNlohmannsForm(run.lines[1]));
  }
}

// A line of the limit's length is taken, with or without a CR before its
// end and at the end of the input; one byte more is refused, and the line
// after it is read from its own start.
TEST(Batch, TheLineLimitToTheByte) {
  // A line of exactly this many bytes: a field and spaces.
  const auto ofLength = [](std::size_t bytes) {
    const std::string head = R"({"zone":"3")";
    return head + std::string(bytes - head.size() - 1, ' ') + "}";
  };
  const std::string limit = ofLength(kBatchLineLimit), over = ofLength(kBatchLineLimit + 1);
  const struct {
    std::string input;
    std::vector<bool> taken;  // each line out: computed, or refused as too long
  } cases[] = {
      {limit + "\n" + kMoscow + "\n", {true, true}},
      {limit + "\r\n" + kMoscow, {true, true}},
      {kMoscow + "\n" + limit, {true, true}},
      {limit + "\r", {true}},
      {over + "\n" + kMoscow + "\n", {false, true}},
      {over + "\r\n" + kMoscow, {false, true}},
      {kMoscow + "\n" + over, {true, false}},
      {over + "\r", {false}},
      {ofLength(kBatchLineLimit + 2) + "\n" + over + "\r\n" + kMoscow, {false, false, true}},
      {ofLength(5 * kBatchLineLimit) + "\n" + limit + "\n", {false, true}},
  };
  for (const auto& c : cases) {
    const BatchRun run = runOn(c.input);
    ASSERT_EQ(run.lines.size(), c.taken.size()) << c.input.size() << " bytes";
    for (std::size_t k = 0; k < c.taken.size(); ++k) {
      const auto line = nlohmann::json::parse(run.lines[k]);
      if (c.taken[k]) {
        EXPECT_FALSE(line.contains("error")) << c.input.size() << " bytes, line " << k + 1 << ": " << line["error"];
      } else {
        EXPECT_NE(line.value("error", "").find("длиннее 64 КиБ"), std::string::npos)
            << c.input.size() << " bytes, line " << k + 1;
      }
    }
  }
}

// The lines' outputs come in the order of the lines, the same whichever
// number of them is computed at once.
TEST(Batch, OrderAndBytesDoNotDependOnTheJobs) {
  std::string input;
  for (int i = 0; i < 700; ++i) {
    input += R"({"day":")" + std::to_string(1 + i % 28) + R"(","month":")" + std::to_string(1 + i % 12) +
             R"(","year":"2024","lat-deg":")" + std::to_string(i % 90) +
             R"(","lat-side":"N","lon-deg":"30","lon-side":"E","zone":"3"})" + "\n";
    if (i % 97 == 0) input += "{\"day\":\"x\"}\n";
    if (i % 101 == 50) input += "{\"day\":\"32\"}\n";
  }
  BatchRequest one;
  one.jobs = 1;
  BatchRequest many;
  many.jobs = 7;
  const BatchRun a = runOn(input, one);
  const BatchRun b = runOn(input, many);
  ASSERT_EQ(a.lines.size(), 715u);
  EXPECT_EQ(a.lines, b.lines);
  // The warnings too, each before its line.
  EXPECT_EQ(a.err, b.err);
  EXPECT_EQ(a.err.rfind("Строка 53: ", 0), 0u) << a.err.substr(0, 80);
  EXPECT_EQ(nlohmann::json::parse(a.lines[1])["line"], 2);
  EXPECT_EQ(nlohmann::json::parse(a.lines[2])["fields"]["Text4"], "1");
  for (const std::string& line : a.lines) ASSERT_EQ(line, inNlohmannsForm(line));
}

// CSV with a header of the field names: a row a line, quoted fields as
// RFC 4180 quotes them; the form's own faults are said per line.
TEST(Batch, CsvInAndOut) {
  BatchRequest request;
  request.csv = true;
  const BatchRun run = runOn(
      "day,month,year,lat-deg,lat-min,lat-side,lon-deg,lon-min,lon-side,zone\r\n"
      "1,1,2024,55,45,N,37,37,E,3\r\n"
      "\"20\",5,2024,68,59,N,33,06,E,3\r\n"
      "1,1,2024\r\n"
      "1,1,2024,55,45,N,37,37,E,\"3\r\n",
      request);
  ASSERT_EQ(run.lines.size(), 5u);
  EXPECT_EQ(run.lines[0], batchCsvHeader());
  EXPECT_EQ(run.lines[1],
            "2,1.1.2024,55.75,37.6166666666667,3,Normal,08:59,16:07,12:33,07:08,08:13,16:53,07:24,17:42,06:39,18:27,"
            "-23.07,134.13,");
  // The first morning of polar day: no sunset, no day length, no twilight.
  EXPECT_EQ(run.lines[2], "3,20.5.2024,68.9833333333333,33.1,3,WhiteNights,01:04,,12:44,,,,,,,,19.95,17.94,");
  EXPECT_EQ(run.lines[3], "4,,,,,,,,,,,,,,,,,,\"в строке 3 полей CSV, а в заголовке 10\"");
  EXPECT_NE(run.lines[4].find("кавычки"), std::string::npos) << run.lines[4];
  EXPECT_EQ(run.status, 1);

  const BatchRun badHeader = runOn("day,depth\n1,2\n3,4\n", request);
  ASSERT_EQ(badHeader.lines.size(), 4u);
  EXPECT_NE(badHeader.lines[1].find("неизвестный столбец «depth»"), std::string::npos) << badHeader.lines[1];
  EXPECT_EQ(badHeader.lines[1].substr(0, 2), "1,");
  EXPECT_EQ(badHeader.lines[3].substr(0, 2), "3,");
}

TEST(Batch, CsvFieldsAsRfc4180QuotesThem) {
  using Fields = std::vector<std::string>;
  EXPECT_EQ(csvFields("a,b,,c"), (Fields{"a", "b", "", "c"}));
  EXPECT_EQ(csvFields(""), (Fields{""}));
  EXPECT_EQ(csvFields(R"("a,b","say ""hi""",)"), (Fields{"a,b", R"(say "hi")", ""}));
  EXPECT_FALSE(csvFields(R"("open)"));
  EXPECT_FALSE(csvFields(R"(a"b)"));
  EXPECT_FALSE(csvFields(R"("a"b)"));
}

// The options beside --batch are every line's starting texts; a line's own
// replace them, and a warning is said with its line's number, or with
// strict refuses the line.
TEST(Batch, TheOptionsAreEveryLinesStartAndWarningsAreTold) {
  BatchRequest request;
  request.base.fields.year = "2024";
  request.base.fields.zone = "3";
  request.base.fields.latitudeSide = "N";
  request.base.fields.longitudeSide = "E";
  const std::string line = R"({"day":"1","month":"1","lat-deg":"55","lat-min":"45","lon-deg":"37","lon-min":"37"})";
  const BatchRun run = runOn(line + "\n" + R"({"day":"32","month":"1","lat-deg":"55","lon-deg":"37","zone":"4"})" + "\n",
                             request);
  ASSERT_EQ(run.lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(run.lines[0])["labels"]["Label1"], "Восход солнца в 8 час 59 мин");
  EXPECT_EQ(nlohmann::json::parse(run.lines[1])["input"]["zone"], 4);
  EXPECT_EQ(run.err, "Строка 2: Параметр --day: «32» — Полундра! В месяце не более 31 дня!\n");
  EXPECT_EQ(run.status, 0);

  request.strict = true;
  const BatchRun strict = runOn(R"({"day":"32"})" "\n", request);
  ASSERT_EQ(strict.lines.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(strict.lines[0])["field"], "day");
  EXPECT_EQ(strict.status, 1);
}

// A reader that has gone stops the run: nothing more is computed, on one
// thread or on several.
TEST(Batch, OutputThatCannotBeWrittenEndsTheRun) {
  std::string input;
  for (int i = 0; i < 5000; ++i) input += kMoscow + "\n";
  for (unsigned jobs : {1U, 8U}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    out.setstate(std::ios::badbit);
    BatchRequest request;
    request.jobs = jobs;
    EXPECT_EQ(runBatch(in, request, out, err), 1) << jobs << " jobs";
    // Far from all the lines were read.
    EXPECT_LT(in.tellg(), static_cast<std::streamoff>(input.size() / 2)) << jobs << " jobs";
  }
}

// With the year report and CSV, each line's year table comes after its
// line's number, in the lines' order whatever the jobs; a refused line is
// one row with the reason last.
TEST(Batch, YearTablesAsCsvAfterTheirLineNumbers) {
  const std::string from = R"({"month":"12","year":"2024","lat-deg":"55","lat-min":"45","lat-side":"N",)"
                           R"("lon-deg":"37","lon-min":"37","lon-side":"E","zone":"3","day":")";
  const std::string input = from + "30\"}\n" + R"({"lat-deg":"95"})" + "\n" + from + "31\"}\n";
  for (unsigned jobs : {1U, 4U}) {
    BatchRequest request;
    request.csv = true;
    request.base.yearReport = true;
    request.jobs = jobs;
    const BatchRun run = runOn(input, request);
    ASSERT_EQ(run.lines.size(), 5u) << jobs << " jobs";
    EXPECT_EQ(run.lines[0],
              "line,date,kind,sunrise,sunset,civil_begin,civil_end,civil_minutes,nautical_begin,nautical_end,"
              "nautical_minutes,astronomical_begin,astronomical_end,astronomical_minutes,declination,azimuth,error");
    EXPECT_EQ(run.lines[1].rfind("1,30.12.2024,Normal,09:00,16:06,", 0), 0u) << run.lines[1];
    EXPECT_EQ(run.lines[2].rfind("1,31.12.2024,Normal,", 0), 0u) << run.lines[2];
    EXPECT_EQ(run.lines[2].back(), ',') << run.lines[2];
    EXPECT_EQ(run.lines[3], "2" + std::string(16, ',') + "Вы ввели неполные данные!");
    EXPECT_EQ(run.lines[4].rfind("3,31.12.2024,Normal,", 0), 0u) << run.lines[4];
    EXPECT_EQ(run.lines[4].substr(1), run.lines[2].substr(1));
    EXPECT_EQ(run.status, 1);
  }
}

}  // namespace
}  // namespace sunrise
