/*
 * Checks how typed text is matched to a place, and how a chosen place is turned into coordinate
 * and zone fields. The search tests run on a small list built in memory, whose names overlap so
 * that rank, word starts and countries all show in the results. The field tests fill texts from
 * one place at a time; those texts follow the language set by setLanguage, which has to be Russian
 * again when a test ends. The file tests write data files to a temporary folder and expect either
 * a list or a reason, and where the build defines a list of its own, that one is loaded and
 * searched too.
 */
#include "places/place_search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "places/place_fields.h"
#include "temporary_folder.h"
#include "texts/texts.h"

namespace sunrise::places {
namespace {

// The zone is the same for whatever country is given: Europe/Moscow, 180 minutes. A test whose
// result depends on the zone overwrites it after the call. The region stays empty, so a text made
// from the place names the country alone.
Place place(std::string name, std::string latin, std::string country, std::string english, std::string code,
            std::uint32_t population, double latitude = 0, double longitude = 0) {
  Place p;
  p.name = std::move(name);
  p.latinName = std::move(latin);
  p.country = std::move(country);
  p.englishCountry = std::move(english);
  p.countryCode = std::move(code);
  p.population = population;
  p.latitude = latitude;
  p.longitude = longitude;
  p.timeZone = "Europe/Moscow";
  p.zoneMinutes = 180;
  return p;
}

// A small world: names that share their starts, a name in several
// countries, names of several words, letters with marks and «ё».
PlaceSearch smallWorld() {
  // The order here is not the order of rank: the Moscow of 25,060 people stands before the one of
  // 10,381,222, so a search that merely kept the list's order would fail. The populations decide
  // the expected results below; changing one, or adding a name that starts like another, can
  // change several tables.
  return PlaceSearch({
      place("Москва", "Moscow", "США", "United States", "US", 25'060),
      place("Москва", "Moscow", "Россия", "Russia", "RU", 10'381'222),
      place("Московский", "Moskovskiy", "Россия", "Russia", "RU", 50'000),
      place("Мурманск", "Murmansk", "Россия", "Russia", "RU", 319'263),
      place("Петропавловск-Камчатский", "Petropavlovsk-Kamchatsky", "Россия", "Russia", "RU", 187'282),
      place("Петропавловск", "Petropavl", "Казахстан", "Kazakhstan", "KZ", 203'500),
      place("Орёл", "Orel", "Россия", "Russia", "RU", 324'580),
      place("Сан-Паулу", "São Paulo", "Бразилия", "Brazil", "BR", 10'021'295),
      place("Нижний Новгород", "Nizhniy Novgorod", "Россия", "Russia", "RU", 1'284'164),
      place("Новгород", "Velikiy Novgorod", "Россия", "Russia", "RU", 218'717),
      place("Санкт-Петербург", "Saint Petersburg", "Россия", "Russia", "RU", 5'351'935),
      place("Санкт-Галлен", "Sankt Gallen", "Швейцария", "Switzerland", "CH", 70'572),
      place("Нджамена", "N’Djamena", "Чад", "Chad", "TD", 721'081),
  });
}

// The country code goes with the name because two places here are called «Москва». The order is
// kept, so comparing the lists checks the rank as well as which places were found.
std::vector<std::string> names(const std::vector<const Place*>& found) {
  std::vector<std::string> out;
  for (const Place* p : found) out.push_back(p->name + "," + p->countryCode);
  return out;
}

// Latin letters lose their marks, and some become other letters: «ß» gives "ss", «Ł» gives "l". Of
// the Cyrillic letters «ё» becomes «е», while «є», «ї», «і» and «ґ» only change case. Dashes,
// apostrophes and runs of spaces become one space, with none left at either end, so a name of
// separators alone folds to an empty string.
TEST(FoldedName, CaseMarksAndSeparatorsAsTheSearchComparesThem) {
  const struct {
    const char* name;
    const char* folded;
  } cases[] = {
      {"ОРЁЛ", "орел"},
      {"Орёл", "орел"},
      {"Петропавловск-Камчатский", "петропавловск камчатский"},
      {"  Нижний   Новгород ", "нижний новгород"},
      {"São Paulo", "sao paulo"},
      {"ZÜRICH", "zurich"},
      {"Straße", "strasse"},
      {"Łódź", "lodz"},
      {"Hà Nội", "ha noi"},
      {"N’Djamena", "n djamena"},
      {"Є Ї І Ґ", "є ї і ґ"},
      {"x\xFFy", "xy"},  // a stray byte is left out, not a letter
      {"\xD0", ""},      // a character cut short
      {"---", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(foldedName(c.name), c.folded) << c.name;
}

// Both sides are compared folded. The apostrophe of «N’Djamena» becomes a space, which makes
// "djamena" the start of a word, and the plain apostrophe typed in "n'djamena" folds the same way.
// What is typed may run over several words: "São P" folds to "sao p" and fits the start of "sao
// paulo".
TEST(PlaceSearch, FindsTheStartOfAnyWordOfEitherNameCaseAndYoIgnored) {
  const PlaceSearch world = smallWorld();
  const struct {
    const char* typed;
    std::vector<std::string> found;
  } cases[] = {
      {"камч", {"Петропавловск-Камчатский,RU"}},                  // a later word
      {"КАМЧАТСКИЙ", {"Петропавловск-Камчатский,RU"}},
      {"петропавловск камч", {"Петропавловск-Камчатский,RU"}},    // a space for the dash
      {"орел", {"Орёл,RU"}},
      {"ОРЁ", {"Орёл,RU"}},
      {"sao", {"Сан-Паулу,BR"}},
      {"São P", {"Сан-Паулу,BR"}},
      {"djamena", {"Нджамена,TD"}},
      {"n'djamena", {"Нджамена,TD"}},
      {"манск", {}},  // inside a word: not a start
      {"ск", {}},
      {"мурманскк", {}},
      {"нижний нов", {"Нижний Новгород,RU"}},
      {"новгород", {"Новгород,RU", "Нижний Новгород,RU"}},  // the exact name before the larger place
  };
  // The limit of 10 is above the number of places found in each case, so a place too many would
  // show up here and not be cut off.
  for (const auto& c : cases) EXPECT_EQ(names(world.find(c.typed, 10)), c.found) << c.typed;
}

TEST(PlaceSearch, ExactNamesFirstThenTheLargerPlaces) {
  const PlaceSearch world = smallWorld();
  // Both are exact matches, by the Russian name and then by the Latin one, so population decides:
  // 10,381,222 before 25,060.
  EXPECT_EQ(names(world.find("москва", 10)), (std::vector<std::string>{"Москва,RU", "Москва,US"}));
  EXPECT_EQ(names(world.find("Moscow", 10)), (std::vector<std::string>{"Москва,RU", "Москва,US"}));
  // No name is exactly «мос», so population alone gives the order: 10,381,222, then 50,000, then
  // 25,060. The exact length of the name plays no part.
  EXPECT_EQ(names(world.find("мос", 10)), (std::vector<std::string>{"Москва,RU", "Московский,RU", "Москва,US"}));
  EXPECT_EQ(names(world.find("петропавловск", 10)),
            (std::vector<std::string>{"Петропавловск,KZ", "Петропавловск-Камчатский,RU"}));
  // At most the limit, the best first; nothing typed: the largest places.
  EXPECT_EQ(names(world.find("м", 2)), (std::vector<std::string>{"Москва,RU", "Мурманск,RU"}));
  // The three largest of the whole list, by 10,381,222, 10,021,295 and 5,351,935 people, whatever
  // their names.
  EXPECT_EQ(names(world.find("", 3)), (std::vector<std::string>{"Москва,RU", "Сан-Паулу,BR", "Санкт-Петербург,RU"}));
  EXPECT_TRUE(world.find("москва", 0).empty());
}

// The near names are sought among parts of a name too: «Петропавлоффск» is two changes away from
// «Петропавловск», one letter replaced and one added, and also brings the longer name that begins
// with that word. Nothing typed gives nothing here, unlike find, which then lists the largest
// places.
TEST(PlaceSearch, NearNamesForAMisspeltOne) {
  const PlaceSearch world = smallWorld();
  const struct {
    const char* typed;
    std::vector<std::string> near;
  } cases[] = {
      {"Мурманкс", {"Мурманск,RU"}},       // two letters swapped
      {"Масква", {"Москва,RU", "Москва,US"}},  // one changed, the larger first
      {"Мурмнск", {"Мурманск,RU"}},        // one left out
      {"Петропавлоффск", {"Петропавловск,KZ", "Петропавловск-Камчатский,RU"}},
      {"Тбилиси", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(names(world.spelledAlike(c.typed, 10)), c.near) << c.typed;
}

// Text after a comma is the country: its code, its Russian name or its English name, folded like
// the place's name but compared whole. Without an exact name, a start is enough when one place
// fits; when several do, the outcome is ambiguous. A country that the list has but that holds no
// such place gives unknown, as «Москва,KZ» does, while a country found nowhere in the list gives
// unknownCountry.
TEST(PlaceSearch, ChoosesOnePlaceOrSaysWhyNot) {
  const PlaceSearch world = smallWorld();
  using Outcome = PlaceChoice::Outcome;
  const struct {
    const char* given;
    Outcome outcome;
    std::vector<std::string> result;  // the place, or the candidates
  } cases[] = {
      {"Мурманск", Outcome::found, {"Мурманск,RU"}},
      {"мурм", Outcome::found, {"Мурманск,RU"}},  // the only one that fits
      {"Москва", Outcome::found, {"Москва,RU"}},  // the largest of that exact name
      {"Москва,US", Outcome::found, {"Москва,US"}},
      {"Москва, сша", Outcome::found, {"Москва,US"}},  // the country's Russian name
      {"Moscow,ru", Outcome::found, {"Москва,RU"}},
      {"Moscow,Russia", Outcome::found, {"Москва,RU"}},          // the country's English name
      {"Москва, UNITED states", Outcome::found, {"Москва,US"}},  // in any case
      {"Moscow,United-States", Outcome::found, {"Москва,US"}},   // as names are compared
      {"Sankt,Switzerland", Outcome::found, {"Санкт-Галлен,CH"}},
      {"Москва,Kazakhstan", Outcome::unknown, {}},
      {"Москва,Russ", Outcome::unknownCountry, {}},  // the whole name, not its start
      {"Петропавловск", Outcome::found, {"Петропавловск,KZ"}},
      {"Санкт", Outcome::ambiguous, {"Санкт-Петербург,RU", "Санкт-Галлен,CH"}},
      {"Санкт,CH", Outcome::found, {"Санкт-Галлен,CH"}},
      {"Мурманкс", Outcome::unknown, {"Мурманск,RU"}},
      {"Москва,KZ", Outcome::unknown, {}},
      {"Москва,Атлантида", Outcome::unknownCountry, {}},
      {"Москва,Atlantis", Outcome::unknownCountry, {}},
      {"", Outcome::empty, {}},
      {" - ", Outcome::empty, {}},
  };
  for (const auto& c : cases) {
    const PlaceChoice choice = world.choose(c.given, 10);
    EXPECT_EQ(choice.outcome, c.outcome) << c.given;
    // A choice without a place is judged by its candidates. They are the places that fit an
    // ambiguous name, the near names of an unknown one, or an empty list, as for empty input and
    // an unknown country.
    if (choice.place != nullptr) {
      EXPECT_EQ(names({choice.place}), c.result) << c.given;
    } else {
      EXPECT_EQ(names(choice.candidates), c.result) << c.given;
    }
  }
  // The candidates of an ambiguous name stop at the limit; the count says
  // how many fit.
  const PlaceChoice many = world.choose("м", 2);
  EXPECT_EQ(many.outcome, Outcome::ambiguous);
  EXPECT_EQ(many.candidates.size(), 2U);
  // The four are both places called «Москва», «Московский» and «Мурманск»; the limit of 2 shortens
  // the candidates but not this count.
  EXPECT_EQ(many.fitting, 4U);
}

TEST(PlaceFields, CoordinatesAsThePageRoundsThemAndTheZone) {
  // The minutes come from the fraction of the degree: 0.97917 × 60 = 58.75 rounds to 59, and
  // 0.09251 × 60 = 5.55 rounds to 6, written "06". Minutes have two digits, degrees as many as
  // they need.
  Place murmansk = place("Мурманск", "Murmansk", "Россия", "Russia", "RU", 319'263, 68.97917, 33.09251);
  const PlaceFilling filling = fillFromPlace({}, murmansk);
  const FieldTexts& f = filling.fields;
  EXPECT_EQ(f.latitudeDegrees + " " + f.latitudeMinutes + " " + f.latitudeSide, "68 59 N");
  EXPECT_EQ(f.longitudeDegrees + " " + f.longitudeMinutes + " " + f.longitudeSide, "33 06 E");
  EXPECT_EQ(f.zone, "3");
  EXPECT_EQ(filling.status, "Место: Мурманск (Россия): 68°59′ N 33°06′ E; № пояса 3 (Europe/Moscow)");

  // South; 59.5 minutes carry into the next degree; a longitude that
  // rounds to 0°00′ is east.
  Place south = place("Икс", "X", "Y", "Y", "YY", 0, -(33 + 59.5 / 60), -(0.4 / 60));
  // Zones are counted positive to the east, so -240 minutes is expected as "-4" in the field.
  south.zoneMinutes = -240;
  south.region = "Область";
  const PlaceFilling s = fillFromPlace({}, south);
  EXPECT_EQ(s.fields.latitudeDegrees + " " + s.fields.latitudeMinutes + " " + s.fields.latitudeSide, "34 00 S");
  EXPECT_EQ(s.fields.longitudeDegrees + " " + s.fields.longitudeMinutes + " " + s.fields.longitudeSide, "0 00 E");
  EXPECT_EQ(s.fields.zone, "-4");
  // The region comes before the country, with a comma between them. For a place without a region
  // the country stands alone, as in the status of Murmansk above.
  EXPECT_EQ(whereText(south), "Область, Y");
}

// In English a place is named by its Latin names and its country's English
// name; in Russian by the Russian ones.
TEST(PlaceFields, EachLanguageNamesThePlaceInItsOwnWords) {
  Place murmansk = place("Мурманск", "Murmansk", "Россия", "Russia", "RU", 319'263, 68.97917, 33.09251);
  murmansk.region = "Мурманская область";
  murmansk.latinRegion = "Murmansk Oblast";
  Place noRegion = place("Нджамена", "N’Djamena", "Чад", "Chad", "TD", 721'081, 12.10672, 15.0444);
  // Only the offset changes; the zone's name is still the helper's Europe/Moscow. The status is
  // therefore expected to show zone 1 beside that name: the number is taken from the minutes, not
  // looked up by name.
  noRegion.zoneMinutes = 60;
  const struct {
    Language language;
    // A reference to one of the two places above, not a copy, so both have to outlive the table.
    const Place& place;
    const char* where;
    const char* status;
  } cases[] = {
      {Language::russian, murmansk, "Мурманская область, Россия",
       "Место: Мурманск (Мурманская область, Россия): 68°59′ N 33°06′ E; № пояса 3 (Europe/Moscow)"},
      {Language::english, murmansk, "Murmansk Oblast, Russia",
       "Place: Murmansk (Murmansk Oblast, Russia): 68°59′ N 33°06′ E; zone No. 3 (Europe/Moscow)"},
      {Language::russian, noRegion, "Чад", "Место: Нджамена (Чад): 12°06′ N 15°03′ E; № пояса 1 (Europe/Moscow)"},
      {Language::english, noRegion, "Chad", "Place: N’Djamena (Chad): 12°06′ N 15°03′ E; zone No. 1 (Europe/Moscow)"},
  };
  for (const auto& c : cases) {
    // Both texts are made while the case's language is set, and Russian is put back before
    // anything is compared. Other tests in the program expect Russian messages and would fail if
    // English were left on.
    setLanguage(c.language);
    const std::string where = whereText(c.place);
    const std::string status = fillFromPlace({}, c.place).status;
    setLanguage(Language::russian);
    EXPECT_EQ(where, c.where);
    EXPECT_EQ(status, c.status);
  }
}

TEST(PlaceFields, KeptFieldsStayAndAZoneOfHalfAnHourIsNotTyped) {
  Place mumbai = place("Мумбаи", "Mumbai", "Индия", "India", "IN", 12'691'836, 19.07283, 72.88261);
  mumbai.timeZone = "Asia/Kolkata";
  // 330 minutes are five and a half hours, which the zone field, a whole number of hours, cannot
  // hold. The zone then comes from the longitude: 72.88261 / 15 = 4.86, rounded to 5.
  mumbai.zoneMinutes = 330;
  FieldTexts before;
  before.latitudeDegrees = "10";
  before.zone = "7";
  // One flag for each field, placed by index(Field); the braces set them all to false, so a field
  // is replaced unless its flag is raised.
  std::array<bool, kFieldCount> keep{};
  keep[index(Field::latitudeDegrees)] = true;
  const PlaceFilling filling = fillFromPlace(before, mumbai, keep);
  EXPECT_EQ(filling.fields.latitudeDegrees, "10");
  // A kept field is reported as not written, so the caller can tell it from one that was filled.
  EXPECT_FALSE(filling.written[index(Field::latitudeDegrees)]);
  EXPECT_EQ(filling.fields.latitudeMinutes, "04");
  EXPECT_EQ(filling.fields.zone, "5");  // 72°53′ E is zone 5; 5:30 does not fit the field
  EXPECT_TRUE(filling.zoneByLongitude);
  EXPECT_NE(filling.status.find("пояс места 5:30 (Asia/Kolkata) - не целое число часов, № пояса 5 по долготе"),
            std::string::npos)
      << filling.status;

  // With the zone kept as well, the old "7" stays and the status says nothing of a zone, neither
  // the place's own nor the one by longitude. The filling starts again from the fields in before,
  // not from the first result.
  keep[index(Field::zone)] = true;
  const PlaceFilling kept = fillFromPlace(before, mumbai, keep);
  EXPECT_EQ(kept.fields.zone, "7");
  EXPECT_EQ(kept.status.find("пояс"), std::string::npos) << kept.status;
}

// The data file's reader.
class PlacesFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = sunrise::testing::temporaryFolderFor("places-file");
    std::filesystem::create_directories(folder_);
  }
  // Runs after a failed ASSERT in the test's body too, so the folder does not stay behind.
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Each call replaces the file of the call before, under the same path. Binary mode keeps the
  // bytes as given, which the case of Windows line ends needs. The stream is a temporary that
  // closes at the end of its statement, so the content is on file before the path is returned.
  std::string write(const std::string& content) {
    const std::string path = (folder_ / "places.tsv").string();
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  std::filesystem::path folder_;
};

const std::string kHeader = std::string(kPlacesHeader) + "\n";
// One valid line of 13 fields separated by tabs: name, Latin name, region, Latin region, country,
// English country, code, latitude, longitude, zone, minutes, nautical flag, population. The bad
// files below are made from it by changing one thing at a time.
const std::string kMurmanskLine =
    "Мурманск\tMurmansk\tМурманская область\tMurmansk Oblast\tРоссия\tRussia\tRU\t68.97917\t33.09251\tEurope/"
    "Moscow\t180\t0\t319263\n";

TEST_F(PlacesFile, ReadsEveryFieldOfEachPlace) {
  // Filled beforehand to show that a successful load empties the reason rather than leaving old
  // text in it.
  std::string reason = "before";
  const auto list = PlaceSearch::load(
      write(kHeader + kMurmanskLine + "Zayed City\t\tАбу-Даби\t\tОАЭ\t\tAE\t23.65416\t-53.70522\t\t240\t1\t0\n"),
      reason);
  // The lines after this one dereference the list, so the test has to stop here when there is
  // none.
  ASSERT_TRUE(list) << reason;
  EXPECT_EQ(reason, "");
  ASSERT_EQ(list->size(), 2U);
  const Place& m = (*list)[0];
  EXPECT_EQ(m.name, "Мурманск");
  EXPECT_EQ(m.latinName, "Murmansk");
  EXPECT_EQ(m.region, "Мурманская область");
  EXPECT_EQ(m.latinRegion, "Murmansk Oblast");
  EXPECT_EQ(m.country, "Россия");
  EXPECT_EQ(m.englishCountry, "Russia");
  EXPECT_EQ(m.countryCode, "RU");
  // Compared exactly, with no tolerance: the number read from the text must be the same double the
  // compiler makes of the literal.
  EXPECT_EQ(m.latitude, 68.97917);
  EXPECT_EQ(m.longitude, 33.09251);
  EXPECT_EQ(m.timeZone, "Europe/Moscow");
  EXPECT_EQ(m.zoneMinutes, 180);
  EXPECT_FALSE(m.nauticalZone);
  EXPECT_EQ(m.population, 319263U);
  const Place& z = (*list)[1];
  EXPECT_EQ(z.latinName, "Zayed City");  // an empty Latin name is the name
  EXPECT_EQ(z.latinRegion, "Абу-Даби");  // and so are the region and the country
  EXPECT_EQ(z.englishCountry, "ОАЭ");
  EXPECT_EQ(z.longitude, -53.70522);
  EXPECT_EQ(z.timeZone, "");
  // The flag is what allows the zone's name to be empty; the same empty name with the flag at 0 is
  // refused in the next test.
  EXPECT_TRUE(z.nauticalZone);
  EXPECT_EQ(names(list->find("zayed", 5)), (std::vector<std::string>{"Zayed City,AE"}));
}

TEST_F(PlacesFile, ABadFileIsAReasonWithTheLine) {
  const std::string m = kMurmanskLine;
  // Changes the first occurrence only, and from has to be in the line: otherwise find gives npos
  // and replace throws. «Мурманск» occurs again inside «Мурманская», but the place's name comes
  // first. Tabs around a short value, as in "\tRU\t", tie the change to a whole field.
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string line = m;
    line.replace(line.find(from), from.size(), to);
    return kHeader + line;
  };
  const struct {
    const char* what;
    std::string content;
    std::string reason;  // a part of it
  } cases[] = {
      {"empty file", "", "не список мест программы: его первая строка не та"},
      {"another header", "name\tlatin\n" + m, "первая строка не та"},
      {"header only", kHeader, "нет ни одного места"},
      {"cut short", kHeader + m.substr(0, m.size() - 1), "строка 2: не закончена"},
      {"empty line", kHeader + m + "\n", "строка 3: полей 1, а нужно 13"},
      {"a field too many", replaced("\t319263", "\t319263\t1"), "строка 2: полей 14, а нужно 13"},
      {"line too long", kHeader + std::string(2000, 'x') + "\n", "строка 2: длиннее 1024 байт"},
      {"no name", replaced("Мурманск\t", "\t"), "неверное значение поля 1 (name)"},
      {"no country", replaced("\tРоссия\t", "\t\t"), "неверное значение поля 5 (country)"},
      {"stray byte in the English country", replaced("Russia", "Rus\xC0"), "строка 2: не текст UTF-8"},
      {"tab in the Latin region", replaced("Murmansk Oblast", "Murmansk\tOblast"), "полей 14, а нужно 13"},
      {"stray byte", replaced("Мурманск", "Мур\xFF"), "строка 2: не текст UTF-8"},
      {"control character", replaced("Мурманск", "Мур\x1B[2J"), "не текст UTF-8"},
      {"country code", replaced("\tRU\t", "\tRus\t"), "поля 7 (code)"},
      {"small letters", replaced("\tRU\t", "\tru\t"), "поля 7 (code)"},
      {"latitude over 90", replaced("68.97917", "90.5"), "поля 8 (latitude)"},
      {"latitude not a number", replaced("68.97917", "68,97917"), "поля 8 (latitude)"},
      {"latitude nan", replaced("68.97917", "nan"), "поля 8 (latitude)"},
      {"latitude with a plus", replaced("68.97917", "+68.9"), "поля 8 (latitude)"},
      {"longitude inf", replaced("33.09251", "inf"), "поля 9 (longitude)"},
      {"longitude over 180", replaced("33.09251", "-180.01"), "поля 9 (longitude)"},
      {"zone outside the folder", replaced("Europe/Moscow", "../../etc/passwd"), "поля 10 (zone)"},
      {"no zone, not nautical", replaced("Europe/Moscow", ""), "поля 10 (zone)"},
      {"minutes", replaced("\t180\t", "\t3h\t"), "поля 11 (minutes)"},
      {"minutes out of range", replaced("\t180\t", "\t9999\t"), "поля 11 (minutes)"},
      {"nautical flag", replaced("\t0\t319263", "\tyes\t319263"), "поля 12 (nautical)"},
      {"population negative", replaced("319263", "-1"), "поля 13 (population)"},
      {"population over 32 bits", replaced("319263", "4294967296"), "поля 13 (population)"},
      {"Windows line ends", replaced("319263\n", "319263\r\n"), "поля 13 (population)"},
  };
  for (const auto& c : cases) {
    std::string reason;
    const std::string path = write(c.content);
    EXPECT_FALSE(PlaceSearch::load(path, reason)) << c.what;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
    // The reason also has to name the file, whatever is wrong inside it.
    EXPECT_NE(reason.find(path), std::string::npos) << c.what << ": " << reason;
  }
}

TEST_F(PlacesFile, AMissingOrHugeFileIsAReason) {
  std::string reason;
  const std::string missing = (folder_ / "nowhere.tsv").string();
  EXPECT_FALSE(PlaceSearch::load(missing, reason));
  EXPECT_NE(reason.find("Не удалось открыть файл " + missing), std::string::npos) << reason;

  // A file larger than any list of places is not read to its end.
  const std::string huge = write(kHeader + kMurmanskLine);
  // The file grows with zero bytes to 10 over the limit. Its first two lines are still valid, and
  // the text of the reason is compared so that a refusal of the zero bytes themselves does not
  // pass for the check of the size.
  std::filesystem::resize_file(huge, kLargestPlacesFile + 10);
  EXPECT_FALSE(PlaceSearch::load(huge, reason));
  EXPECT_NE(reason.find("больше 32 МБ"), std::string::npos) << reason;
}

#ifdef SUNRISE_PLACES_FILE
// The list the build made from the GeoNames data, as the program reads it.
TEST(BuiltPlaces, TheBuildsListReadsAndFindsTheKnownPlaces) {
  // Built only when SUNRISE_PLACES_FILE is defined, as the path of the list to load.
  std::string reason;
  const auto list = PlaceSearch::load(SUNRISE_PLACES_FILE, reason);
  ASSERT_TRUE(list) << reason;
  EXPECT_GT(list->size(), 20'000U);
  // The expected zones are those of standard time: 10 for Sydney and -5 for New York, whose summer
  // clocks are an hour ahead of these.
  const struct {
    const char* given;
    const char* latitude;
    const char* longitude;
    const char* zone;
    const char* timeZone;
  } cases[] = {
      {"Мурманск", "68°59′ N", "33°06′ E", "3", "Europe/Moscow"},
      {"Москва", "55°45′ N", "37°37′ E", "3", "Europe/Moscow"},
      {"Сидней", "33°52′ S", "151°12′ E", "10", "Australia/Sydney"},
      {"new york", "40°43′ N", "74°00′ W", "-5", "America/New_York"},
      {"Рейкьявик", "64°08′ N", "21°54′ W", "0", "Atlantic/Reykjavik"},
  };
  for (const auto& c : cases) {
    const PlaceChoice choice = list->choose(c.given, 10);
    // Stops the test before the place is dereferenced below; the message shows which name was not
    // found.
    ASSERT_NE(choice.place, nullptr) << c.given;
    EXPECT_EQ(latitudeText(*choice.place), c.latitude) << c.given;
    EXPECT_EQ(longitudeText(*choice.place), c.longitude) << c.given;
    EXPECT_EQ(zoneText(*choice.place), c.zone) << c.given;
    EXPECT_EQ(choice.place->timeZone, c.timeZone) << c.given;
  }
  EXPECT_EQ(list->choose("Москва", 10).place->countryCode, "RU");
  // The Latin and English names the build took from the data.
  const Place* murmansk = list->choose("Murmansk,Russia", 10).place;
  ASSERT_NE(murmansk, nullptr);
  // Joined into one string, so that a failure shows all four names at once.
  EXPECT_EQ(murmansk->name + "|" + murmansk->latinName + "|" + murmansk->latinRegion + "|" + murmansk->englishCountry,
            "Мурманск|Murmansk|Murmansk Oblast|Russia");
  const Place* sydney = list->choose("Sydney,Australia", 10).place;
  // The PlaceChoice this pointer came from is already gone; the place itself has to live on in the
  // list, which stays until the test ends.
  ASSERT_NE(sydney, nullptr);
  EXPECT_EQ(sydney->region + "|" + sydney->latinRegion, "Новый Южный Уэльс|New South Wales");
}
#endif

}  // namespace
}  // namespace sunrise::places
