/*
 * Checks the page of coordinates twice: first the functions that build it, then the finished file.
 * The early tests cover rounding an angle, choosing a zone number, ordering places and writing
 * rows, and one of them passes the written table to the program's own reader. The BuiltPage tests
 * work on the page that the build left at SUNRISE_COORDINATES_PAGE, split once into rows_ before
 * the first of them runs. They then compare known places, the form of each row, the order, and the
 * list of places made beside the page.
 */
#include "coordinates_page.h"

#include "places/place_fields.h"
#include "places/place_search.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace sunrise::page {
namespace {

TEST(FieldAngle, DecimalDegreesRoundToTheFieldsMinutes) {
  // The side is chosen after rounding: -0.004° is 0.24′, which rounds to 0 and gives N, while
  // -0.01° is 0.6′, which rounds to 1 and keeps S. Likewise 179.9999° is 179°59.994′, which must
  // become 180°00′ and never 179°60′.
  const struct {
    const char* place;
    double latitude, longitude;
    FieldAngle lat, lon;
  } cases[] = {
      {"Moscow", 55.75222, 37.61556, {55, 45, 'N'}, {37, 37, 'E'}},
      // 68°58.75′ and 33°05.55′: to the nearest minute, not cut.
      {"Murmansk", 68.97917, 33.09251, {68, 59, 'N'}, {33, 6, 'E'}},
      {"Sydney", -33.86785, 151.20732, {33, 52, 'S'}, {151, 12, 'E'}},
      {"New York", 40.71427, -74.00597, {40, 43, 'N'}, {74, 0, 'W'}},
      {"59.5 minutes carry into the next degree", 59.9999, -179.9999, {60, 0, 'N'}, {180, 0, 'W'}},
      {"a hair south of the equator is 0°00′ N", -0.004, -0.004, {0, 0, 'N'}, {0, 0, 'E'}},
      {"0.6 minutes south and west", -0.01, -0.01, {0, 1, 'S'}, {0, 1, 'W'}},
      {"the pole", 90.0, 180.0, {90, 0, 'N'}, {180, 0, 'E'}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(latitudeField(c.latitude), c.lat) << c.place;
    EXPECT_EQ(longitudeField(c.longitude), c.lon) << c.place;
  }
}

TEST(FieldAngle, TextHasTwoDigitMinutesAndTheSideLetter) {
  EXPECT_EQ(angleText({68, 59, 'N'}), "68°59′ N");
  EXPECT_EQ(angleText({33, 5, 'E'}), "33°05′ E");
  // The side letter is printed as given, even at zero; choosing N there is the work of
  // latitudeField.
  EXPECT_EQ(angleText({0, 0, 'S'}), "0°00′ S");
  EXPECT_EQ(angleText({151, 12, 'W'}), "151°12′ W");
}

// The braces fill Place by position, and there the region comes before the country, the reverse of
// this helper's parameters. Both are strings, so swapping them would still compile.
Place place(const char* name, const char* country = "", const char* region = "", double latitude = 0) {
  return {name, region, country, "", latitude, 0, "", {}};
}

// A fixed moment keeps the expected offsets from depending on the day the test runs.
std::chrono::system_clock::time_point start2025() {
  return std::chrono::system_clock::time_point(std::chrono::seconds(1735689600));  // 1 Jan 2025 0 h UT
}

TEST(ZoneNumber, StandardTimeOfTheTimeZoneOrTheNauticalZoneOfTheLongitude) {
  // With an empty or unknown time zone, the longitude is divided by 15 and rounded to whole hours:
  // 33.09 / 15 is 2.2, so 2 h or 120 minutes, and -74.01 / 15 is -4.9, so -300. The halves go to
  // the even hour: 7.5° gives 0.5 and then 0, 22.5° gives 1.5 and then 2.
  const struct {
    const char* timeZone;
    double longitude;
    ZoneNumber zone;
  } cases[] = {
      {"Europe/Moscow", 33.09, {180, false}},  // Мурманск
      {"Asia/Vladivostok", 131.87, {600, false}},
      {"Australia/Sydney", 151.21, {600, false}},    // January is its summer (+11)
      {"America/New_York", -74.01, {-300, false}},
      {"Europe/Lisbon", -9.13, {0, false}},
      {"Europe/Dublin", -6.25, {0, false}},          // its winter is the database's negative summer time
      {"Asia/Kolkata", 88.36, {330, false}},
      {"America/St_Johns", -52.71, {-210, false}},
      {"Asia/Kathmandu", 85.32, {345, false}},
      {"Pacific/Kiritimati", -157.4, {840, false}},  // further east than the longitude says
      {"", 33.09, {120, true}},
      {"Nowhere/Atlantis", -74.01, {-300, true}},
      {"", 7.5, {0, true}},  // a half goes to the even hour
      {"", 22.5, {120, true}},
      {"", -180.0, {-720, true}},
  };
  for (const auto& c : cases) {
    const ZoneNumber got = zoneNumber(c.timeZone, c.longitude, start2025());
    EXPECT_EQ(got.minutes, c.zone.minutes) << c.timeZone << " at " << c.longitude;
    EXPECT_EQ(got.nautical, c.zone.nautical) << c.timeZone << " at " << c.longitude;
  }
}

TEST(ZoneNumber, TextIsWhatTheZoneFieldTakes) {
  // The sign has to be written apart from the hours: -210 minutes is -3:30, not -4:30, and -30
  // minutes has the hour 0, which cannot carry a minus itself. Minutes appear only when they are
  // not zero, and "мор." marks a nautical zone.
  const struct {
    ZoneNumber zone;
    const char* text;
  } cases[] = {
      {{180, false}, "3"},      {{-300, false}, "-5"}, {{0, false}, "0"},        {{600, false}, "10"},
      {{330, false}, "5:30"},   {{-210, false}, "-3:30"}, {{345, false}, "5:45"}, {{-30, false}, "-0:30"},
      {{120, true}, "2 мор."}, {{-720, true}, "-12 мор."},
  };
  for (const auto& c : cases) EXPECT_EQ(zoneText(c.zone), c.text) << c.zone.minutes;
}

TEST(PageOrder, RussianAlphabetThenLatinNames) {
  // Plain byte order would fail here: in UTF-8, Ё comes before А and ё after я. Where names are
  // equal the country decides, then the region, then the latitude with the higher one first.
  const struct {
    Place first, second;
  } cases[] = {
      {place("Ежевск"), place("Ёлкино")},   // Ё after Е
      {place("Ёлкино"), place("Жуков")},    // and before Ж
      {place("елец"), place("Ёлкино")},     // case ignored
      {place("абакан"), place("Абинск")},
      {place("Якутск"), place("Aachen")},   // Cyrillic names first
      {place("aachen"), place("Berlin")},
      {place("Москва", "Россия"), place("Москва", "США")},
      {place("Сидней", "США", "Огайо"), place("Сидней", "США", "Пенсильвания")},
      {place("Троицк", "Россия", "Москва", 55.5), place("Троицк", "Россия", "Москва", 54.1)},  // north first
  };
  // Both directions are checked because sorting needs a strict order: if each of two places came
  // before the other, the result of the sort would be undefined.
  for (const auto& c : cases) {
    EXPECT_TRUE(comesBefore(c.first, c.second)) << c.first.name << " / " << c.second.name;
    EXPECT_FALSE(comesBefore(c.second, c.first)) << c.second.name << " / " << c.first.name;
  }
}

TEST(PageRow, CellsAreEscapedAndTheLatinNameIsTheRowsTitle) {
  // The title is left out when the Latin name equals the name shown, as for Zayed City, or is
  // empty. Cells have no closing tags, so the escaping of "<" is what keeps a name from starting a
  // new cell.
  EXPECT_EQ(tableRow({"Мурманск", "Мурманская область", "Россия", "Murmansk", 68.97917, 33.09251, "Europe/Moscow",
                      {180, false}}),
            "<tr title=\"Murmansk\"><td>Мурманск<td>Мурманская область<td>Россия<td>68°59′ N<td>33°06′ E"
            "<td>3<td>Europe/Moscow");
  EXPECT_EQ(tableRow({"Zayed City", "Абу-Даби", "ОАЭ", "Zayed City", 23.65416, 53.70522, "", {240, true}}),
            "<tr><td>Zayed City<td>Абу-Даби<td>ОАЭ<td>23°39′ N<td>53°42′ E<td>4 мор.<td>");
  EXPECT_EQ(tableRow({"A & B", "<x>", "\"Y\"", "", 0, 0, "<Z>", {0, false}}),
            "<tr><td>A &amp; B<td>&lt;x&gt;<td>&quot;Y&quot;<td>0°00′ N<td>0°00′ E<td>0<td>&lt;Z&gt;");
}

TEST(PageText, TheTemplateGetsTheSortedRowsAndTheirCount) {
  // The places go in unsorted, so the expected text shows the sorting too. Each row ends with its
  // own line break, which is why the template has none between @ROWS@ and the closing tag.
  const std::string page =
      pageText("<p>@COUNT@</p>\n<table>\n@ROWS@</table>", {place("Омск"), place("Aachen"), place("Абакан")});
  EXPECT_EQ(page,
            "<p>3</p>\n<table>\n"
            "<tr><td>Абакан<td><td><td>0°00′ N<td>0°00′ E<td>0<td>\n"
            "<tr><td>Омск<td><td><td>0°00′ N<td>0°00′ E<td>0<td>\n"
            "<tr><td>Aachen<td><td><td>0°00′ N<td>0°00′ E<td>0<td>\n"
            "</table>");
}

// The list of places as the tool writes it is what the program's reader
// takes back, field for field, and the fields a place fills are the page's.
TEST(PlacesTable, WhatTheToolWritesTheProgramReadsBack) {
  Place murmansk{"Мурманск", "Мурманская область", "Россия", "Murmansk", 68.97917, 33.09251, "Europe/Moscow",
                 {180, false}};
  murmansk.countryCode = "RU";
  murmansk.latinRegion = "Murmansk Oblast";
  murmansk.englishCountry = "Russia";
  murmansk.population = 319'263;
  // The longitude is negative here, so that a minus sign goes through the file as well.
  Place zayed{"Zayed City", "Абу-Даби", "ОАЭ", "Zayed City", 23.65416, -53.70522, "", {240, true}};
  zayed.countryCode = "AE";
  zayed.latinRegion = "Abu Dhabi";
  zayed.englishCountry = "United Arab Emirates";
  // No Latin region apart from the region, and no English country known.
  Place tabbed{"A\tB", "x\ny", "Страна", "C\rD", -0.1, 0.1, "Asia/Kolkata", {330, false}};
  // A tab or line break inside a name would split the record in a table of tabs and lines, so they
  // must come back as spaces. The English country is left unset and is read back as the country
  // itself. The population is the largest 32-bit unsigned number, which a signed 32-bit type could
  // not hold.
  tabbed.countryCode = "IN";
  tabbed.latinRegion = "x\ny";
  tabbed.population = 4'294'967'295U;
  // The order given here is not the page's, so the indices used below also show that placesTable
  // sorts.
  const std::string table = placesTable({zayed, tabbed, murmansk});
  std::string reason;
  const auto list = places::PlaceSearch::parse(table, "places.tsv", reason);
  // The checks below dereference list, so the test has to stop here if parsing failed; reason then
  // tells why.
  ASSERT_TRUE(list) << reason;
  ASSERT_EQ(list->size(), 3U);
  // In page order: the Cyrillic names first.
  const places::Place& m = (*list)[0];
  EXPECT_EQ(m.name + "|" + m.latinName + "|" + m.region + "|" + m.country + "|" + m.countryCode + "|" + m.timeZone,
            "Мурманск|Murmansk|Мурманская область|Россия|RU|Europe/Moscow");
  EXPECT_EQ(m.latinRegion + "|" + m.englishCountry, "Murmansk Oblast|Russia");
  // Exact comparison is meant: the coordinates must be written with enough digits to give the same
  // double again.
  EXPECT_EQ(m.latitude, 68.97917);
  EXPECT_EQ(m.longitude, 33.09251);
  EXPECT_EQ(m.zoneMinutes, 180);
  EXPECT_EQ(m.population, 319'263U);
  // The program and the page tool each have their own functions for these texts. Comparing the two
  // results keeps the program from showing a place differently from the page.
  EXPECT_EQ(places::latitudeText(m) + " " + places::longitudeText(m),
            angleText(latitudeField(m.latitude)) + " " + angleText(longitudeField(m.longitude)));
  EXPECT_EQ(places::zoneText(m), zoneText(murmansk.zone));
  const places::Place& t = (*list)[1];
  EXPECT_EQ(t.name + "|" + t.latinName + "|" + t.region, "A B|C D|x y");
  EXPECT_EQ(t.latinRegion + "|" + t.englishCountry, "x y|Страна");
  EXPECT_EQ(t.population, 4'294'967'295U);
  EXPECT_EQ(places::zoneText(t), "5:30");
  const places::Place& z = (*list)[2];
  EXPECT_EQ(z.latinName, "Zayed City");
  EXPECT_EQ(z.latinRegion + "|" + z.englishCountry, "Abu Dhabi|United Arab Emirates");
  EXPECT_TRUE(z.nauticalZone);
  EXPECT_EQ(places::zoneText(z), zoneText(zayed.zone));
  EXPECT_EQ(z.longitude, -53.70522);
}

// The page made by the build from the GeoNames data.
class BuiltPage : public ::testing::Test {
 protected:
  // The cells as they stand in the HTML, with escapes such as &amp; not turned back.
  struct Row {
    std::string name, region, country, latitude, longitude, zone, timeZone;
  };

  // GoogleTest runs this once before the first test of the fixture. The tests after it only read
  // text_ and rows_, so they do not depend on each other's order.
  static void SetUpTestSuite() {
    std::ifstream file(SUNRISE_COORDINATES_PAGE, std::ios::binary);
    ASSERT_TRUE(file) << SUNRISE_COORDINATES_PAGE;
    text_ = std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // Seven cells, each running up to the next "<". This works because tableRow escapes that
    // character inside a cell. The title is optional, since not every row has one.
    const std::regex row("^<tr(?: title=\"[^\"]*\")?><td>([^<]*)<td>([^<]*)<td>([^<]*)<td>([^<]*)<td>([^<]*)<td>([^<]*)<td>([^<]*)$");
    std::size_t start = 0;
    while (start < text_.size()) {
      std::size_t end = text_.find('\n', start);
      // A last line without a line break ends at the end of the text.
      if (end == std::string::npos) end = text_.size();
      const std::string line = text_.substr(start, end - start);
      std::smatch m;
      // Only lines that begin like a row of places are tried, so the rest of the page is not
      // reported as malformed.
      if (line.starts_with("<tr><td>") || line.starts_with("<tr title=")) {
        EXPECT_TRUE(std::regex_match(line, m, row)) << line;
        // After a failed match m is empty; the line has then been reported above, and no row of
        // blank cells is stored.
        if (!m.empty()) rows_.push_back({m[1], m[2], m[3], m[4], m[5], m[6], m[7]});
      }
      start = end + 1;
    }
  }

  // Gives the first such row in page order, or nullptr if there is none. An empty country matches
  // whichever the row has. The pointer refers into rows_, which stays unchanged after the setup.
  static const Row* find(const std::string& name, const std::string& country) {
    for (const Row& r : rows_)
      if (r.name == name && (country.empty() || r.country == country)) return &r;
    return nullptr;
  }

  // Looks at the first UTF-8 byte only: 0xD0 and 0xD1 lead the characters U+0400 to U+047F, which
  // include the whole Russian alphabet. The cast is needed because a signed char would be negative
  // here and never equal 0xD0. An empty text gives false.
  static bool cyrillic(const std::string& text) {
    const auto lead = static_cast<unsigned char>(text.empty() ? 0 : text[0]);
    return lead == 0xD0 || lead == 0xD1;
  }

  static inline std::string text_;
  static inline std::vector<Row> rows_;
};

TEST_F(BuiltPage, KnownPlacesHaveTheirRussianNamesAndCoordinates) {
  const struct {
    const char* name;
    const char* country;  // empty: whichever the data says
    const char* latitude;
    const char* longitude;
  } cases[] = {
      {"Москва", "Россия", "55°45′ N", "37°37′ E"},
      {"Мурманск", "Россия", "68°59′ N", "33°06′ E"},
      {"Владивосток", "Россия", "43°06′ N", "131°52′ E"},
      {"Севастополь", "", "44°36′ N", "33°31′ E"},
      {"Сидней", "Австралия", "33°52′ S", "151°12′ E"},
      {"Нью-Йорк", "США", "40°43′ N", "74°00′ W"},
      {"Рейкьявик", "Исландия", "64°08′ N", "21°54′ W"},
  };
  for (const auto& c : cases) {
    const Row* row = find(c.name, c.country);
    ASSERT_NE(row, nullptr) << c.name;
    EXPECT_EQ(row->latitude, c.latitude) << c.name;
    EXPECT_EQ(row->longitude, c.longitude) << c.name;
  }
  // The Latin name is on the row as well, for a search typed in Latin letters.
  EXPECT_NE(text_.find("<tr title=\"Murmansk\"><td>Мурманск<td>"), std::string::npos);
}

TEST_F(BuiltPage, KnownPlacesHaveTheZoneNumberOfTheirTimeZone) {
  // Sydney and New York are here for their standard time, 10 and -5, not their summer 11 and -4.
  const struct {
    const char* name;
    const char* country;
    const char* zone;
    const char* timeZone;
  } cases[] = {
      {"Мурманск", "Россия", "3", "Europe/Moscow"},
      {"Владивосток", "Россия", "10", "Asia/Vladivostok"},
      {"Сидней", "Австралия", "10", "Australia/Sydney"},
      {"Нью-Йорк", "США", "-5", "America/New_York"},
      {"Лиссабон", "Португалия", "0", "Europe/Lisbon"},
  };
  for (const auto& c : cases) {
    const Row* row = find(c.name, c.country);
    ASSERT_NE(row, nullptr) << c.name;
    EXPECT_EQ(row->zone, c.zone) << c.name;
    EXPECT_EQ(row->timeZone, c.timeZone) << c.name;
  }
}

TEST_F(BuiltPage, EveryRowIsWhatTheFieldsTake) {
  // Without a lower bound, a page from which no rows were read would pass the loop below
  // unnoticed.
  ASSERT_GT(rows_.size(), 10000u);
  const std::regex latitude("^([0-9]{1,2})°([0-5][0-9])′ [NS]$");
  const std::regex longitude("^([0-9]{1,3})°([0-5][0-9])′ [EW]$");
  // Group 1 is the signed hours and group 2 the nautical mark; the minutes are matched but not
  // captured.
  const std::regex zone("^(-?[0-9]{1,2})(?::[0-5][0-9])?( мор\\.)?$");
  for (const Row& r : rows_) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(r.latitude, m, latitude)) << r.name << ": " << r.latitude;
    // The pattern admits two digits, so up to 99; the limit of the degrees needs its own check.
    EXPECT_LE(std::stoi(m[1]), 90) << r.name;
    ASSERT_TRUE(std::regex_match(r.longitude, m, longitude)) << r.name << ": " << r.longitude;
    EXPECT_LE(std::stoi(m[1]), 180) << r.name;
    EXPECT_FALSE(r.name.empty());
    // A zone from the database has its name beside it; one without is the longitude's.
    ASSERT_TRUE(std::regex_match(r.zone, m, zone)) << r.name << ": " << r.zone;
    // The furthest offset in use is 14 hours ahead of UTC, at Kiritimati.
    EXPECT_LE(std::abs(std::stoi(m[1])), 14) << r.name;
    // The mark and the time zone's name must exclude each other: exactly one of them is on each
    // row.
    EXPECT_EQ(m[2].matched, r.timeZone.empty()) << r.name << ": " << r.zone << " / " << r.timeZone;
  }
}

TEST_F(BuiltPage, RussianNamesComeFirstInAlphabeticalOrder) {
  // Rank of a name's first letter in the Russian alphabet.
  const std::vector<std::string> alphabet = {"А", "Б", "В", "Г", "Д", "Е", "Ё", "Ж", "З", "И", "Й",
                                             "К", "Л", "М", "Н", "О", "П", "Р", "С", "Т", "У", "Ф",
                                             "Х", "Ц", "Ч", "Ш", "Щ", "Ъ", "Ы", "Ь", "Э", "Ю", "Я"};
  // Returns 0 for А up to 32 for Я, and -1 if the name does not begin with a Russian capital
  // letter. Comparing with the listed strings avoids relying on byte values, in which Ё stands out
  // of order.
  const auto rank = [&](const std::string& name) {
    for (std::size_t i = 0; i < alphabet.size(); ++i)
      if (name.starts_with(alphabet[i])) return static_cast<int>(i);
    return -1;
  };
  // Counts the unbroken run of Cyrillic names at the top, so afterwards it is also the index of
  // the first other name. Any Cyrillic name after that point is out of place.
  std::size_t russian = 0;
  while (russian < rows_.size() && cyrillic(rows_[russian].name)) ++russian;
  EXPECT_GT(russian, rows_.size() / 3) << "too few Russian names";
  for (std::size_t i = russian; i < rows_.size(); ++i)
    EXPECT_FALSE(cyrillic(rows_[i].name)) << rows_[i].name << " among the Latin names";
  EXPECT_EQ(rank(rows_.front().name), 0) << rows_.front().name;
  for (std::size_t i = 1; i < russian; ++i) {
    const int before = rank(rows_[i - 1].name);
    const int here = rank(rows_[i].name);
    // Names without a rank, such as those starting with a Cyrillic letter outside the Russian
    // alphabet, are passed over. Only first letters are compared here; PageOrder covers the finer
    // rules.
    if (here >= 0 && before >= 0) {
      ASSERT_LE(before, here) << rows_[i - 1].name << " before " << rows_[i].name;
    }
  }
  // A name that is not found gives rows_.size(), one past the last real index.
  const auto index = [&](const char* name) {
    for (std::size_t i = 0; i < rows_.size(); ++i)
      if (rows_[i].name == name) return i;
    return rows_.size();
  };
  // These two pairs share their first letter, so they test the order of the second: о before у,
  // and у before ы.
  EXPECT_LT(index("Москва"), index("Мурманск"));
  EXPECT_LT(index("Мурманск"), index("Мытищи"));
}

// The list of places that the build made beside the page holds the
// page's places, each with the coordinates and zone of its row.
TEST_F(BuiltPage, TheListOfPlacesHoldsThePagesPlaces) {
  std::string reason;
  const auto list = places::PlaceSearch::load(SUNRISE_PLACES_FILE, reason);
  ASSERT_TRUE(list) << reason;
  ASSERT_EQ(list->size(), rows_.size());
  // Every 97th place is compared, a sample spread over the whole list. The same index serves both
  // sides because the list is written in the page's order.
  for (std::size_t i = 0; i < rows_.size(); i += 97) {
    const places::Place& p = (*list)[i];
    const Row& row = rows_[i];
    EXPECT_EQ(p.name, row.name) << i;
    EXPECT_EQ(p.country, row.country) << p.name;
    EXPECT_EQ(places::latitudeText(p), row.latitude) << p.name;
    EXPECT_EQ(places::longitudeText(p), row.longitude) << p.name;
    EXPECT_EQ(places::zoneText(p), row.zone) << p.name;
    EXPECT_EQ(p.timeZone, row.timeZone) << p.name;
    EXPECT_EQ(p.countryCode.size(), 2U) << p.name;
  }
}

TEST_F(BuiltPage, NeedsNoNetwork) {
  EXPECT_NE(text_.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(text_.find("<input id=\"search\""), std::string::npos);
  // Searched in the whole text, so script and style are covered along with the tags. A link or an
  // image with a source would fail this even if it pointed to a local file.
  for (const char* outside : {" src=", " href=", "<link", "@import", "url("})
    EXPECT_EQ(text_.find(outside), std::string::npos) << outside;
  // The data's attribution, which its licence asks for.
  EXPECT_NE(text_.find("GeoNames"), std::string::npos);
  EXPECT_NE(text_.find("CC BY 4.0"), std::string::npos);
}

}  // namespace
}  // namespace sunrise::page
