/*
 * Runs takePlace on parsed command lines against a small list of places built in memory, and
 * checks the exit status, the request's fields and the text on the error stream. The parser comes
 * first and turns away option pairs that cannot stand together; takePlace then looks the name up
 * and fills the fields that no option gave. Status 2 stands for a usage error and status 1 for a
 * list that could not be read. The messages follow the current language, which takeFrom sets for
 * the lookup and then puts back.
 */
#include "cli/cli_place.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>

#include "cli/cli_args.h"
#include "texts/texts.h"

namespace sunrise {
namespace {

// The name and the country in Russian, then in Latin letters and English.
places::Place place(std::pair<std::string, std::string> russian, std::pair<std::string, std::string> latin,
                    std::string code, double latitude, double longitude, std::string timeZone, int zoneMinutes,
                    std::uint32_t population) {
  places::Place p;
  p.name = std::move(russian.first);
  p.country = std::move(russian.second);
  p.latinName = std::move(latin.first);
  p.englishCountry = std::move(latin.second);
  p.countryCode = std::move(code);
  p.latitude = latitude;
  p.longitude = longitude;
  p.timeZone = std::move(timeZone);
  p.zoneMinutes = zoneMinutes;
  // Reads the member and not the parameter, which has been moved from by now. An empty time zone
  // name is what marks a place as having only a nautical zone.
  p.nauticalZone = p.timeZone.empty();
  p.population = population;
  return p;
}

// Builds a fresh list at each call, as the search takes the list over by move. Two places share
// the name Москва, for the choice by country, and Банка has no time zone name.
PlacesLoader world() {
  return [](std::string&) {
    std::vector<places::Place> list = {
        place({"Мурманск", "Россия"}, {"Murmansk", "Russia"}, "RU", 68.97917, 33.09251, "Europe/Moscow", 180, 319'263),
        place({"Москва", "Россия"}, {"Moscow", "Russia"}, "RU", 55.75222, 37.61556, "Europe/Moscow", 180, 10'381'222),
        place({"Москва", "США"}, {"Moscow", "United States"}, "US", 46.73239, -117.00017, "America/Los_Angeles", -480,
              25'060),
        place({"Сидней", "Австралия"}, {"Sydney", "Australia"}, "AU", -33.86785, 151.20732, "Australia/Sydney", 600,
              4'627'345),
        place({"Банка", "Море"}, {"Bank", "Sea"}, "XX", 10.0, -40.0, "", -180, 0),
    };
    // Twelve places with one beginning, two more than an error message lists. The populations run
    // from 1000 to 1011, so that the order by size is Сан-11, Сан-10 and so on down to Сан-0.
    for (int i = 0; i < 12; ++i)
      list.push_back(place({"Сан-" + std::to_string(i), "Испания"}, {"San " + std::to_string(i), "Spain"}, "ES", 40, -3,
                           "Europe/Madrid", 60, 1000u + i));
    return std::optional<places::PlaceSearch>(places::PlaceSearch(std::move(list)));
  };
}

// What takePlace left behind: its status, the request as it changed it, and its messages.
struct PlaceRun {
  int status;
  CliRequest request;
  std::string err;
};

// Expects the parser to accept the arguments, so a status of 2 in the result comes from takePlace
// and not from the parser.
PlaceRun takeFrom(const std::vector<std::string>& arguments, const PlacesLoader& load = world()) {
  CliArguments parsed = parseCliArguments(arguments, ".");
  EXPECT_TRUE(parsed.run) << parsed.err;
  std::ostringstream err;
  // In the language of --lang, as the program runs.
  setLanguage(parsed.request.language);
  const int status = takePlace(parsed.request, err, load);
  // The language outlives this call, and other tests here compare Russian messages.
  setLanguage(Language::russian);
  return {status, parsed.request, err.str()};
}

// Joins the texts in one string, so that a single comparison covers both coordinates with their
// sides and the zone.
std::string coordinates(const FieldTexts& f) {
  return f.latitudeDegrees + " " + f.latitudeMinutes + " " + f.latitudeSide + " " + f.longitudeDegrees + " " +
         f.longitudeMinutes + " " + f.longitudeSide + " zone " + f.zone;
}

TEST(CliPlace, ThePlaceFillsWhatNoOptionGaveAndSaysWhatWasTaken) {
  const PlaceRun murmansk = takeFrom({"--place=Мурманск", "--day=21", "--month=12", "--year=2024"});
  EXPECT_EQ(murmansk.status, 0);
  // 0.97917 of a degree is 58.75′, rounded to 59, and 0.09251 is 5.55′, rounded to 06. The zone is
  // 180 minutes / 60 = 3.
  EXPECT_EQ(coordinates(murmansk.request.fields), "68 59 N 33 06 E zone 3");
  EXPECT_EQ(murmansk.err, "Место: Мурманск (Россия): 68°59′ N 33°06′ E; № пояса 3 (Europe/Moscow)\n");

  // The options beside it win for their fields.
  const PlaceRun given = takeFrom({"--place=Москва,US", "--lat-min=10", "--zone=-7"});
  EXPECT_EQ(given.status, 0);
  // The place's own latitude is 46°44′, and --lat-min replaces only the minutes. The message below
  // still gives the place's 44′, and it leaves the zone out because --zone had already settled it.
  EXPECT_EQ(coordinates(given.request.fields), "46 10 N 117 00 W zone -7");
  EXPECT_EQ(given.err, "Место: Москва (США): 46°44′ N 117°00′ W\n");
}

// In English the place is named in Latin letters with its country's English
// name; the country after the comma may be named in either language.
TEST(CliPlace, EachLanguageNamesThePlaceAndTakesTheCountryInEither) {
  // The rows also show that the case of Latin letters does not matter in a name or a country, and
  // that bare Moscow is settled as the Russian one although the list has two.
  const struct {
    std::vector<std::string> arguments;
    int status;
    const char* err;
  } cases[] = {
      {{"--lang=en", "--place=Мурманск"},
       0,
       "Place: Murmansk (Russia): 68°59′ N 33°06′ E; zone No. 3 (Europe/Moscow)\n"},
      {{"--lang=en", "--place=Moscow,Russia"},
       0,
       "Place: Moscow (Russia): 55°45′ N 37°37′ E; zone No. 3 (Europe/Moscow)\n"},
      {{"--lang=en", "--place=Москва,RU"},
       0,
       "Place: Moscow (Russia): 55°45′ N 37°37′ E; zone No. 3 (Europe/Moscow)\n"},
      {{"--lang=en", "--place=moscow,UNITED STATES", "--zone=-7"},
       0,
       "Place: Moscow (United States): 46°44′ N 117°00′ W\n"},
      {{"--place=Moscow,Russia"}, 0, "Место: Москва (Россия): 55°45′ N 37°37′ E; № пояса 3 (Europe/Moscow)\n"},
      {{"--place=Москва,united states", "--zone=-7"}, 0, "Место: Москва (США): 46°44′ N 117°00′ W\n"},
      {{"--lang=en", "--place=Мурманкс"},
       2,
       "The option --place: there is no place \"Мурманкс\" in the list of places; similar names:\n"
       "  Murmansk (Russia): 68°59′ N 33°06′ E, zone No. 3\n"
       "Help: sunrise-cli --help\n"},
      {{"--lang=en", "--place=Moscow"}, 0, "Place: Moscow (Russia): 55°45′ N 37°37′ E; zone No. 3 (Europe/Moscow)\n"},
      {{"--lang=en", "--place=Bank", "--year-report", "--summer-switch=tz"},
       2,
       "The option --summer-switch=tz: the place Bank has no time zone in the database; name the zone yourself: "
       "tz:ZONE.\nHelp: sunrise-cli --help\n"},
  };
  for (const auto& c : cases) {
    const PlaceRun run = takeFrom(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments.back();
    EXPECT_EQ(run.err, c.err) << c.arguments.back();
  }
  // Ten candidates of an ambiguous name, each in English.
  const PlaceRun ambiguous = takeFrom({"--lang=en", "--place=San"});
  EXPECT_EQ(ambiguous.status, 2);
  // The line breaks in the pattern pin the order: San 10 must follow directly after San 11.
  EXPECT_NE(ambiguous.err.find("\n  San 11 (Spain): 40°00′ N 3°00′ W, zone No. 1\n  San 10 (Spain): "),
            std::string::npos)
      << ambiguous.err;
  EXPECT_NE(ambiguous.err.find("\n  … and 2 more\nHelp"), std::string::npos) << ambiguous.err;
}

TEST(CliPlace, ANameThatPicksNoSinglePlaceIsAUsageErrorWithTheCandidates) {
  const PlaceRun misspelt = takeFrom({"--place=Мурманкс"});
  // A near miss is only suggested, never taken: the status is 2 and the latitude field stays
  // empty.
  EXPECT_EQ(misspelt.status, 2);
  EXPECT_EQ(misspelt.err,
            "Параметр --place: места «Мурманкс» нет в списке мест; похожие названия:\n"
            "  Мурманск (Россия): 68°59′ N 33°06′ E, № пояса 3\n"
            "Справка: sunrise-cli --help\n");
  EXPECT_EQ(misspelt.request.fields.latitudeDegrees, "");

  // Twelve fit: ten are listed, the largest first, and the rest counted.
  const PlaceRun ambiguous = takeFrom({"--place=сан"});
  EXPECT_EQ(ambiguous.status, 2);
  EXPECT_TRUE(ambiguous.err.starts_with("Параметр --place: «сан» подходит к нескольким местам;")) << ambiguous.err;
  EXPECT_NE(ambiguous.err.find("\n  Сан-11 (Испания): 40°00′ N 3°00′ W, № пояса 1\n  Сан-10 "), std::string::npos)
      << ambiguous.err;
  // Сан-1 and Сан-0 are the smallest of the twelve and so the two left out. The space after the
  // name keeps the pattern from matching Сан-10 and Сан-11.
  EXPECT_EQ(ambiguous.err.find("Сан-1 "), std::string::npos) << ambiguous.err;
  EXPECT_NE(ambiguous.err.find("\n  … и ещё 2\nСправка"), std::string::npos) << ambiguous.err;

  // A country that does not fit the name, an empty name and a name missing from the list. The
  // parser lets all three through, and takePlace refuses them.
  for (const char* given : {"--place=Москва,Марс", "--place=", "--place=Тбилиси"}) {
    const PlaceRun refused = takeFrom({given});
    EXPECT_EQ(refused.status, 2) << given;
    EXPECT_TRUE(refused.err.starts_with("Параметр --place: ")) << refused.err;
  }
}

TEST(CliPlace, SummerTimeByThePlacesZone) {
  const PlaceRun sydney = takeFrom({"--place=Сидней", "--year-chart", "--summer-switch=tz"});
  EXPECT_EQ(sydney.status, 0);
  // The parser cannot know the zone behind a bare tz; takePlace puts the place's zone name in the
  // request.
  EXPECT_EQ(sydney.request.summerSwitch, SummerSwitch::zone("Australia/Sydney"));
  EXPECT_TRUE(sydney.err.ends_with("; летнее время по поясу Australia/Sydney\n")) << sydney.err;

  // A named zone stays the one named.
  const PlaceRun named = takeFrom({"--place=Сидней", "--year-chart", "--summer-switch=tz:Europe/Moscow"});
  EXPECT_EQ(named.request.summerSwitch, SummerSwitch::zone("Europe/Moscow"));

  // A place with only the nautical zone has no zone rules to take.
  const PlaceRun bank = takeFrom({"--place=Банка", "--year-report", "--summer-switch=tz"});
  EXPECT_EQ(bank.status, 2);
  EXPECT_TRUE(bank.err.starts_with("Параметр --summer-switch=tz: у места Банка нет часового пояса")) << bank.err;
}

TEST(CliPlace, AListThatCannotBeReadEndsTheRun) {
  // The loader reports failure by an empty result and gives the text through its parameter;
  // takePlace prints that text with a line end and returns 1.
  const PlaceRun run = takeFrom({"--place=Мурманск"}, [](std::string& reason) {
    reason = "Файла places.tsv нет в папке программы (/x).";
    return std::optional<places::PlaceSearch>();
  });
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Файла places.tsv нет в папке программы (/x).\n");
  // Without --place the list is not read.
  EXPECT_EQ(takeFrom({"--day=1"}, [](std::string&) -> std::optional<places::PlaceSearch> {
              // Fails the test if the loader is called at all, whatever status comes back.
              ADD_FAILURE() << "read";
              return std::nullopt;
            }).status,
            0);
}

// These pairs are refused in parseCliArguments, so takePlace and the list of places are not needed
// here.
TEST(CliPlace, TheOptionsRulesAreUsageErrors) {
  const struct {
    std::vector<std::string> arguments;
    const char* error;
  } cases[] = {
      {{"--place=Мурманск", "--gps=udp"}, "Параметры --place и --gps не задают вместе."},
      {{"--place=Мурманск", "--batch=-"}, "Параметры --batch и --place не задают вместе."},
      {{"--year-report", "--summer-switch=tz"},
       "Параметр --summer-switch=tz без названия пояса действует только вместе с --place."},
      {{"--place=Мурманск", "--summer-switch=tz"},
       "Параметр --summer-switch действует только вместе с --year-report или --year-chart."},
      {{"--place=Мурманск", "--place=Москва"}, "Параметр --place задан больше одного раза."},
  };
  for (const auto& c : cases) {
    const CliArguments parsed = parseCliArguments(c.arguments, ".");
    EXPECT_FALSE(parsed.run);
    EXPECT_EQ(parsed.status, 2);
    // The second argument names the row in a failure, so a row must have at least two.
    EXPECT_EQ(parsed.err, std::string(c.error) + "\nСправка: sunrise-cli --help\n") << c.arguments[1];
  }
}

}  // namespace
}  // namespace sunrise
