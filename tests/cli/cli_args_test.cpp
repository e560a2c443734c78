#include "cli/cli_args.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace sunrise {
namespace {

using Args = std::vector<std::string>;

TEST(CliArguments, FieldsAndOptions) {
  const CliArguments parsed = parseCliArguments(
      {"--day", "1", "--month", "02", "--year", "2024", "--lat-deg", "55", "--lat-min", "45", "--lat-side", "n",
       "--lon-deg", "37", "--lon-min", "37", "--lon-side", "E", "--zone=-5", "--summer", "1", "--twilight=", "--json"},
      ",");
  ASSERT_TRUE(parsed.run);
  const FieldTexts& f = parsed.request.fields;
  EXPECT_EQ(f.day, "1");
  EXPECT_EQ(f.month, "02");
  EXPECT_EQ(f.year, "2024");
  EXPECT_EQ(f.latitudeDegrees, "55");
  EXPECT_EQ(f.latitudeMinutes, "45");
  EXPECT_EQ(f.latitudeSide, "n");  // as typed; the checks see it as the field would
  EXPECT_EQ(f.longitudeDegrees, "37");
  EXPECT_EQ(f.longitudeMinutes, "37");
  EXPECT_EQ(f.longitudeSide, "E");
  EXPECT_EQ(f.zone, "-5");
  EXPECT_EQ(f.summerTime, "1");
  EXPECT_EQ(f.twilight, "");  // "--twilight=" empties the field
  EXPECT_TRUE(parsed.request.json);
  EXPECT_FALSE(parsed.request.yearReport);
  EXPECT_EQ(parsed.request.decimalSeparator, ",");  // the locale's
  EXPECT_FALSE(parsed.decimalSeparatorGiven);
}

TEST(CliArguments, DefaultsOfAnEmptyCommandLine) {
  const CliArguments parsed = parseCliArguments({}, ".");
  ASSERT_TRUE(parsed.run);
  EXPECT_EQ(parsed.request.fields, FieldTexts{});
  EXPECT_EQ(parsed.request.fields.twilight, "-6");
}

TEST(CliArguments, YearReportSeparatorAndCsv) {
  struct Case {
    Args args;
    bool yearReport;
    const char* folder;
    bool csv;
    const char* separator;
    bool separatorGiven;
  };
  const Case cases[] = {
      {{"--year-report"}, true, "", false, "·", false},
      {{"--year-report=/srv/reports"}, true, "/srv/reports", false, "·", false},
      {{"--year-report", "/srv/reports", "--day", "5"}, true, "/srv/reports", false, "·", false},
      {{"--year-report", "--csv"}, true, "", true, "·", false},
      {{"--decimal-sep=,"}, false, "", false, ",", true},
      {{"--decimal-sep", "."}, false, "", false, ".", true},
  };
  for (const Case& c : cases) {
    const CliArguments parsed = parseCliArguments(c.args, "·");
    ASSERT_TRUE(parsed.run) << c.args.front() << ": " << parsed.err;
    EXPECT_EQ(parsed.request.yearReport, c.yearReport) << c.args.front();
    EXPECT_EQ(parsed.request.reportFolder, c.folder) << c.args.front();
    EXPECT_EQ(parsed.request.csv, c.csv) << c.args.front();
    EXPECT_EQ(parsed.request.decimalSeparator, c.separator) << c.args.front();
    EXPECT_EQ(parsed.decimalSeparatorGiven, c.separatorGiven) << c.args.front();
  }
}

// The help and the usage errors come back as texts with their status; the
// program's own streams stay untouched.
TEST(CliArguments, HelpAndUsageErrorsWithoutPrinting) {
  struct Case {
    Args args;
    int status;
    const char* out;
    const char* err;
  };
  const Case cases[] = {
      {{"--help"}, 0, "--year-report", ""},
      {{"-h"}, 0, "--decimal-sep", ""},
      {{"--no-such-option"}, 2, "", "--no-such-option"},
      {{"--csv"}, 2, "", "--csv requires --year-report"},
      {{"--day"}, 2, "", "--day"},
      {{"positional"}, 2, "", "positional"},
  };
  std::ostringstream capturedOut, capturedErr;
  std::streambuf* const coutBefore = std::cout.rdbuf(capturedOut.rdbuf());
  std::streambuf* const cerrBefore = std::cerr.rdbuf(capturedErr.rdbuf());
  for (const Case& c : cases) {
    const CliArguments parsed = parseCliArguments(c.args, ".");
    EXPECT_FALSE(parsed.run) << c.args.front();
    EXPECT_EQ(parsed.status, c.status) << c.args.front();
    EXPECT_NE(parsed.out.find(c.out), std::string::npos) << c.args.front() << ": " << parsed.out;
    EXPECT_NE(parsed.err.find(c.err), std::string::npos) << c.args.front() << ": " << parsed.err;
    EXPECT_EQ(parsed.out.empty(), std::string(c.out).empty()) << c.args.front();
  }
  std::cout.rdbuf(coutBefore);
  std::cerr.rdbuf(cerrBefore);
  EXPECT_EQ(capturedOut.str(), "");
  EXPECT_EQ(capturedErr.str(), "");
}

}  // namespace
}  // namespace sunrise

namespace sunrise {
namespace {

TEST(CliArguments, GpsSourceWaitAndTheFieldsGiven) {
  const CliArguments parsed =
      parseCliArguments({"--gps=serial:/dev/ttyUSB0:38400", "--gps-wait", "3", "--lat-deg", "60", "--zone=-5"}, ".");
  ASSERT_TRUE(parsed.run);
  ASSERT_TRUE(parsed.request.gps);
  EXPECT_EQ(parsed.request.gps->device, "/dev/ttyUSB0");
  EXPECT_EQ(parsed.request.gps->baud, 38400);
  EXPECT_EQ(parsed.request.gpsWaitSeconds, 3);
  FieldSet given{};
  given[index(Field::latitudeDegrees)] = true;
  given[index(Field::zone)] = true;
  EXPECT_EQ(parsed.request.givenFields, given);

  const CliArguments plain = parseCliArguments({"--day", "1"}, ".");
  EXPECT_FALSE(plain.request.gps);
  EXPECT_EQ(plain.request.gpsWaitSeconds, 10);
}

TEST(CliArguments, BadGpsSourceOrWaitIsAUsageError) {
  for (const Args& args : {Args{"--gps=gpsd:"}, Args{"--gps=udp:0"}, Args{"--gps", "bluetooth"},
                           Args{"--gps=serial:/dev/ttyS0:1234"}, Args{"--gps=udp", "--gps-wait=0"},
                           Args{"--gps=udp", "--gps-wait=ten"}, Args{"--gps-wait=5"}}) {
    const CliArguments parsed = parseCliArguments(args, ".");
    EXPECT_FALSE(parsed.run) << args[0];
    EXPECT_EQ(parsed.status, 2) << args[0];
    EXPECT_FALSE(parsed.err.empty()) << args[0];
  }
}

}  // namespace
}  // namespace sunrise
