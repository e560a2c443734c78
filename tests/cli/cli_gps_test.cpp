/*
 * Drives takeGpsFix with requests that parseCliArguments has already filled from a command line,
 * and with a lambda as the reader, so that the fix is known and no receiver is asked. A field set
 * by an option stays as given, and an empty one is filled from the fix. What was taken or refused
 * goes to the error stream in Russian, and a false return means the run cannot go on.
 */
#include "cli/cli_gps.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli_args.h"

namespace sunrise {
namespace {

GpsReader fixOf(GpsFix fix) {
  return [fix](const GpsSource&, std::chrono::milliseconds) { return GpsReading{fix, {}}; };
}

// The minutes 58.62 and 5.78 must come out rounded as 59 and 06; cutting them off would give 58
// and 05.
const GpsFix kMurmansk{68.0 + 58.62 / 60.0, 33.0 + 5.78 / 60.0, UtcDateTime{2026, 12, 24, 22, 10, 0}};

TEST(CliGps, FixFillsWhatNoOptionGave) {
  CliArguments parsed = parseCliArguments({"--gps=udp", "--lon-deg", "34", "--day", "1"}, ".");
  std::ostringstream err;
  ASSERT_TRUE(takeGpsFix(parsed.request, err, fixOf(kMurmansk)));
  const FieldTexts& f = parsed.request.fields;
  EXPECT_EQ(f.latitudeDegrees + " " + f.latitudeMinutes + " " + f.latitudeSide, "68 59 N");
  EXPECT_EQ(f.longitudeDegrees + " " + f.longitudeMinutes + " " + f.longitudeSide, "34 06 E");
  EXPECT_EQ(f.zone, "2");  // of 34°06′ E, the longitude the fields hold
  EXPECT_EQ(f.day + "." + f.month + "." + f.year, "1.12.2026");  // 00:10 on the 25th in zone 2, day given
  // The message gives the fix's own longitude, 33°06′, although the fields now hold 34°06′.
  EXPECT_EQ(err.str(), "Позиция от GPS: 68°59′ N 33°06′ E, 24.12.2026 22:10 UTC; № пояса 2 по долготе\n");
}

TEST(CliGps, ADateTheFieldsRefuseEndsTheRunUnlessTheOptionsGiveOne) {
  const GpsFix epoch{kMurmansk.latitude, kMurmansk.longitude, UtcDateTime{1980, 1, 6, 0, 0, 0}};
  CliArguments parsed = parseCliArguments({"--gps=udp", "--zone", "3", "--year", "2026"}, ".");
  std::ostringstream err;
  // The year given here does not rescue the date: day and month would still have to come from the
  // refused fix.
  EXPECT_FALSE(takeGpsFix(parsed.request, err, fixOf(epoch)));
  EXPECT_EQ(err.str(),
            "Позиция от GPS: 68°59′ N 33°06′ E, 06.01.1980 00:00 UTC; дата 06.01.1980 не взята: она раньше 1999 года — "
            "часы приемника сбились\n"
            "Дата от GPS не годится; укажите дату параметрами --day, --month и --year.\n");
  EXPECT_EQ(parsed.request.fields.day, "");

  CliArguments dated = parseCliArguments({"--gps=udp", "--zone", "3", "--day", "1", "--month", "12", "--year", "2026"}, ".");
  std::ostringstream quiet;
  ASSERT_TRUE(takeGpsFix(dated.request, quiet, fixOf(epoch)));
  EXPECT_EQ(dated.request.fields.day + "." + dated.request.fields.month + "." + dated.request.fields.year, "1.12.2026");
  EXPECT_EQ(dated.request.fields.latitudeDegrees, "68");
}

TEST(CliGps, NoFixLeavesTheFieldsAndTellsWhy) {
  CliArguments parsed = parseCliArguments({"--gps=udp:2000", "--gps-wait=2"}, ".");
  std::chrono::milliseconds asked{};
  GpsSource askedSource;
  // Captures by reference, so that the test can see which port and wait the options turned into.
  const GpsReader nothing = [&](const GpsSource& source, std::chrono::milliseconds wait) {
    asked = wait;
    askedSource = source;
    return GpsReading{std::nullopt, "Нет ответа от GPS за 2 с (udp:2000)"};
  };
  std::ostringstream err;
  EXPECT_FALSE(takeGpsFix(parsed.request, err, nothing));
  EXPECT_EQ(asked, std::chrono::seconds(2));
  EXPECT_EQ(askedSource.port, 2000);
  EXPECT_EQ(parsed.request.fields, FieldTexts{});
  EXPECT_EQ(err.str(), "Нет ответа от GPS за 2 с (udp:2000)\n");
}

}  // namespace
}  // namespace sunrise
