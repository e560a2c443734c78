/*
 * Runs the command line's entry points, runCli, runYearReportCli and runYearChartCli, on requests
 * built directly, without the option parser, and with string streams in place of the console.
 * Plain output puts results on one stream and refusals on the other, while JSON puts both in one
 * document on the output stream. In both forms a refused input gives status 1. The year table and
 * the chart check the choice of summer time before they write anything.
 */
#include "cli/cli_run.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <filesystem>
#include <sstream>

#include "solar/fixtures.h"
#include "worked_example_labels.h"

namespace sunrise {
namespace {

// A request that is accepted as it stands: Moscow on 1 January 2024. The tests then change only
// the field or the flag they are about.
CliRequest moscowRequest() {
  CliRequest request;
  request.fields = testing::fieldsOf(testing::moscow("1", "1"));
  return request;
}

TEST(Cli, PrintsTheLabelsInReadingOrder) {
  CliRequest request = moscowRequest();
  request.decimalSeparator = ",";
  std::ostringstream out, err;
  EXPECT_EQ(runCli(request, out, err), 0);
  std::string expected;
  for (const auto& [label, text] : testing::workedExampleLabels()) expected += text + "\n";
  // Were the list of labels empty, a program that printed nothing would pass the comparison below.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(out.str(), expected);
  EXPECT_EQ(err.str(), "");
}

TEST(Cli, RefusalGoesToTheErrorStream) {
  CliRequest request = moscowRequest();
  request.fields.zone = "";
  std::ostringstream out, err;
  EXPECT_EQ(runCli(request, out, err), 1);
  // Nothing may reach the output stream on a refusal, so that a script reading it does not take an
  // error for a result.
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "Вы не ввели номер часового пояса!\n");
}

TEST(Cli, JsonCarriesTheWholeWindow) {
  CliRequest request = moscowRequest();
  request.json = true;
  // Empty minutes are not an error: they count as zero, so the latitude is 55.0, and the field is
  // handed back as \"00\".
  request.fields.latitudeMinutes = "";
  std::ostringstream out, err;
  EXPECT_EQ(runCli(request, out, err), 0);
  const auto j = nlohmann::json::parse(out.str());
  EXPECT_EQ(j["input"]["latitude"], 55.0);
  EXPECT_EQ(j["result"]["julianDate"], 2460310.5);
  EXPECT_EQ(j["result"]["kind"], "Normal");
  // The longitude 37°37′ is 2.5078 hours at 15° an hour; 6 less that is 3.4922 hours, or 0.1455 of
  // a day, so the value is about 1.1455. The comparison is exact, so the order of operations in
  // this expression matters.
  EXPECT_EQ(j["result"]["riseSun"]["eventTime"].get<double>(), 1.0 + (6.0 - (37.0 + 37.0 / 60.0) / 15.0) / 24.0);
  EXPECT_TRUE(j["message"].is_null());
  EXPECT_EQ(j["labels"].size(), 14u);
  EXPECT_EQ(j["labels"]["Label12"], "Склонение Солнца -23.07 град");
  EXPECT_EQ(j["tooltips"]["Label37"], "Продолжительность сумерек гражданских/навигационных/астрономических в минутах");
  EXPECT_EQ(j["images"]["Image8"], true);
  EXPECT_EQ(j["images"]["Image1"], false);
  EXPECT_EQ(j["fields"]["Text7"], "00");
}

TEST(Cli, JsonOnARefusal) {
  CliRequest request = moscowRequest();
  request.json = true;
  request.fields.month = "2";
  request.fields.day = "29";
  request.fields.year = "2023";
  std::ostringstream out, err;
  // The status is 1 as without JSON, but the output stream still carries a whole document with the
  // refusal in it.
  EXPECT_EQ(runCli(request, out, err), 1);
  const auto j = nlohmann::json::parse(out.str());
  EXPECT_EQ(j["message"], "Год не високосный, 28 дней в феврале!");
  EXPECT_EQ(j["labels"]["Label1"], "Год не високосный, 28 дней в феврале!");
  EXPECT_EQ(j["labels"]["Label14"], "");
  // The result shows how far the work got: the leap term is already set, while the Julian date
  // still has its initial zero.
  EXPECT_EQ(j["result"]["leapTerm"], 2);
  EXPECT_EQ(j["result"]["julianDate"], 0.0);
  EXPECT_EQ(j["images"]["Image1"], false);
}

// The events as a script reads them: "HH:MM" of zone time, and null for
// each event the day does not have.
TEST(Cli, JsonEventsAreNullWhereTheyDoNotHappen) {
  // Leaves the status unchecked, so that refused input can go through it as well.
  const auto eventsOf = [](const testing::Typed& typed) {
    CliRequest request;
    request.fields = testing::fieldsOf(typed);
    request.json = true;
    std::ostringstream out, err;
    runCli(request, out, err);
    return nlohmann::json::parse(out.str())["events"];
  };
  const auto murmansk = [](std::string day, std::string month) {
    return testing::Typed{std::move(day), std::move(month), "2024", "68", "59", "N", "33", "06", "E", "3"};
  };
  using nlohmann::json;
  // A json made without a value is null; the name keeps the tables below readable.
  const json null;
  const struct {
    const char* name;
    testing::Typed typed;
    json want;
  } cases[] = {
      {"1 Jan 2024, Moscow", testing::moscow("1", "1"),
       {{"sunrise", "08:59"}, {"sunset", "16:07"}, {"culmination", "12:33"}, {"dayLength", "07:08"},
        {"civilBegin", "08:13"}, {"civilEnd", "16:53"}, {"nauticalBegin", "07:24"}, {"nauticalEnd", "17:42"},
        {"astroBegin", "06:39"}, {"astroEnd", "18:27"}, {"kind", "Normal"}, {"nauticalAllNight", false},
        {"astroAllNight", false}}},
      {"21 Jun 2024, Moscow: nautical and astronomical twilight all night", testing::moscow("21", "6"),
       {{"sunrise", "03:45"}, {"sunset", "21:18"}, {"culmination", "12:32"}, {"dayLength", "17:33"},
        {"civilBegin", "02:44"}, {"civilEnd", "22:19"}, {"nauticalBegin", null}, {"nauticalEnd", null},
        {"astroBegin", null}, {"astroEnd", null}, {"kind", "TwilightNight"}, {"nauticalAllNight", true},
        {"astroAllNight", true}}},
      {"20 May 2024, Murmansk: no sunset", murmansk("20", "5"),
       {{"sunrise", "01:04"}, {"sunset", null}, {"culmination", "12:44"}, {"dayLength", null},
        {"civilBegin", null}, {"civilEnd", null}, {"nauticalBegin", null}, {"nauticalEnd", null},
        {"astroBegin", null}, {"astroEnd", null}, {"kind", "WhiteNights"}, {"nauticalAllNight", true},
        {"astroAllNight", true}}},
      {"21 May 2024, Murmansk: polar day", murmansk("21", "5"),
       {{"sunrise", null}, {"sunset", null}, {"culmination", null}, {"dayLength", null},
        {"civilBegin", null}, {"civilEnd", null}, {"nauticalBegin", null}, {"nauticalEnd", null},
        {"astroBegin", null}, {"astroEnd", null}, {"kind", "PolarDay"}, {"nauticalAllNight", false},
        {"astroAllNight", false}}},
      {"21 Dec 2024, Murmansk: polar night", murmansk("21", "12"),
       {{"sunrise", null}, {"sunset", null}, {"culmination", null}, {"dayLength", null},
        {"civilBegin", null}, {"civilEnd", null}, {"nauticalBegin", null}, {"nauticalEnd", null},
        {"astroBegin", null}, {"astroEnd", null}, {"kind", "PolarNight"}, {"nauticalAllNight", false},
        {"astroAllNight", false}}},
  };
  // Whole objects are compared, so a key too many or too few fails as well as a wrong time.
  for (const auto& c : cases) EXPECT_EQ(eventsOf(c.typed), c.want) << c.name;

  testing::Typed refused = testing::moscow("1", "1");
  refused.zone = "";
  // After a refusal the whole of events is null, which tells it apart from a polar day, where
  // events is an object with null times and a kind.
  EXPECT_TRUE(eventsOf(refused).is_null());
}

TEST(Cli, JsonSurvivesBytesThatAreNotUtf8) {
  CliRequest request = moscowRequest();
  request.json = true;
  // The byte FF cannot occur in UTF-8. If it were copied into the output as it is, the parser
  // below would throw.
  request.fields.latitudeSide = "\xff";
  std::ostringstream out, err;
  runCli(request, out, err);
  nlohmann::json j;
  EXPECT_NO_THROW(j = nlohmann::json::parse(out.str()));
  EXPECT_TRUE(j.contains("labels"));
}

// The year table on standard output: Moscow 2024 by its zone's rules is
// the table without switching; a zone whose standard time is not the zone
// field's, or one the database lacks, is refused before anything is
// written.
TEST(Cli, YearTableBySummerChoice) {
  CliRequest request = moscowRequest();
  request.yearReport = true;
  request.csv = true;
  // Sets the choice in the shared request and returns the table, so that tables can be compared
  // with each other. The other settings stay as they are at the time of the call.
  const auto run = [&](const SummerSwitch& choice, int status, const std::string& error = "") {
    request.summerSwitch = choice;
    std::ostringstream out, err;
    EXPECT_EQ(runYearReportCli(request, out, err), status) << summerSwitchText(choice);
    EXPECT_EQ(err.str(), error) << summerSwitchText(choice);
    return out.str();
  };
  const std::string rule = run(SummerSwitch::rule(), 0);
  const std::string none = run(SummerSwitch::none(), 0);
  // Shows that the choice changes the table at all; without this the equality for Europe/Moscow
  // would prove nothing.
  EXPECT_NE(rule, none);
  EXPECT_EQ(run(SummerSwitch::zone("Europe/Moscow"), 0), none);
  EXPECT_EQ(run(SummerSwitch::zone("Europe/London"), 1,
                "Поясное время Europe/London на 1.1.2024 — пояс 0, а введен пояс 3!\n"),
            "");
  EXPECT_EQ(run(SummerSwitch::zone("Europe/Mscow"), 1, "Часовой пояс Europe/Mscow не найден!\n"), "");

  // The report file is not touched either.
  request.csv = false;
  request.reportFolder = (std::filesystem::temp_directory_path() / "sunrise-summer-refusal").string();
  // A folder left by an earlier run would make the check for its absence fail.
  std::filesystem::remove_all(request.reportFolder);
  run(SummerSwitch::zone("Europe/London"), 1, "Поясное время Europe/London на 1.1.2024 — пояс 0, а введен пояс 3!\n");
  EXPECT_FALSE(std::filesystem::exists(request.reportFolder));

  // The chart refuses it alike.
  request.yearReport = false;
  request.yearChart = true;
  // The same folder, just shown to be absent, now serves the chart.
  request.chartFolder = request.reportFolder;
  request.summerSwitch = SummerSwitch::zone("Europe/London");
  std::ostringstream out, err;
  EXPECT_EQ(runYearChartCli(request, out, err), 1);
  EXPECT_EQ(err.str(), "Поясное время Europe/London на 1.1.2024 — пояс 0, а введен пояс 3!\n");
  EXPECT_FALSE(std::filesystem::exists(request.chartFolder));
}

}  // namespace
}  // namespace sunrise
