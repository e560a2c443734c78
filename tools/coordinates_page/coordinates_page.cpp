/*
 * Turns a list of places into two texts, an HTML page and a tab-separated table. Both are made
 * from a sorted copy of the list, ordered by the same comparison, so their rows run in step. The
 * page shows coordinates rounded to minutes of arc, while the table keeps the unrounded degrees.
 * Neither output works out a time zone: the caller has to fill in each place's zone with
 * zoneNumber first. Nothing is kept between calls.
 */
#include "coordinates_page.h"

#include "common/html_text.h"
#include "places/place_search.h"
#include "texts/texts.h"

#include <date/tz.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <tuple>

namespace sunrise::page {

namespace {

FieldAngle fieldAngle(double degrees, char positive, char negative) {
  // Whole minutes of arc; nearbyint rounds ties to even in the default mode.
  const int minutes = static_cast<int>(std::nearbyint(std::fabs(degrees) * 60.0));
  // The sign is tested together with the rounded minutes: -0.005 rounds to 0 and gets the positive
  // letter.
  return {minutes / 60, minutes % 60, degrees < 0 && minutes > 0 ? negative : positive};
}

// The code points of a UTF-8 text; a malformed byte stands for itself.
std::u32string codePoints(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A sequence cut off by the end of the text is taken byte by byte, which keeps the reads of
    // text[i + k] below inside the text.
    if (length == 1 || i + length > text.size()) {
      out.push_back(lead);
      ++i;
      continue;
    }
    // The shift leaves the payload bits of the lead byte: mask 0x1F for two bytes, 0x0F for three,
    // 0x07 for four. Ё is D0 81: 0x10 shifted by 6, with 0x01 added, gives 0x401.
    auto code = static_cast<char32_t>(lead & (0x7Fu >> length));
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(code);
    i += length;
  }
  return out;
}

bool isCyrillic(char32_t c) { return c >= 0x400 && c <= 0x4FF; }

// Weights for sorting: capitals as small letters, and ё between е and ж.
std::vector<std::uint32_t> sortKey(std::string_view text) {
  std::vector<std::uint32_t> key;
  for (char32_t c : codePoints(text)) {
    if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
    if (c >= U'А' && c <= U'Я') c += U'а' - U'А';
    // Ё lies outside the range А to Я, so the shift above misses it.
    if (c == U'Ё') c = U'ё';
    // Doubling leaves a free odd number after each letter: е is 2154, ё takes 2155 and ж is 2156.
    key.push_back(c == U'ё' ? 2 * static_cast<std::uint32_t>(U'е') + 1 : 2 * static_cast<std::uint32_t>(c));
  }
  return key;
}

// The search goes on after the inserted text, so a marker inside the replacement is left alone and
// cannot make the loop endless. The marker must not be empty.
void replaceAll(std::string& text, std::string_view marker, std::string_view by) {
  for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + by.size()))
    text.replace(at, marker.size(), by);
}

}  // namespace

ZoneNumber zoneNumber(const std::string& timeZone, double longitude, std::chrono::system_clock::time_point from) {
  const date::time_zone* zone = nullptr;
  if (!timeZone.empty()) {
    try {
      zone = date::locate_zone(timeZone);
    } catch (const std::exception&) {
      zone = nullptr;  // not in the database: the longitude's zone below
    }
  }
  // Longitude 37.6 gives 2.51, rounded to 3, so 180 minutes.
  if (zone == nullptr) return {static_cast<int>(std::nearbyint(longitude / 15.0)) * 60, true};
  using std::chrono::seconds;
  auto at = date::sys_seconds(std::chrono::floor<seconds>(from.time_since_epoch()));
  // 366 days cover a whole year even when it is a leap year.
  const auto end = at + date::days(366);
  int lowest = INT_MAX;
  // One period of constant offset after another, through the year.
  while (at < end) {
    const date::sys_info info = zone->get_info(at);
    // The offset includes any summer time, so the minimum drops it: 60 in winter and 120 in summer
    // give 60.
    lowest = std::min(lowest, static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(info.offset).count()));
    // A period that does not move time forward would otherwise repeat for ever.
    if (info.end <= at) break;
    at = info.end;
  }
  return {lowest, false};
}

std::string zoneText(const ZoneNumber& zone) {
  const int minutes = std::abs(zone.minutes);
  // The sign is written separately because -30 / 60 is 0 and would lose it; -30 gives "-0:30".
  std::string text = (zone.minutes < 0 ? "-" : "") + std::to_string(minutes / 60);
  if (minutes % 60 != 0) text += (minutes % 60 < 10 ? ":0" : ":") + std::to_string(minutes % 60);
  if (zone.nautical) text += sunrise::text(Text::nauticalZoneMark, Language::russian);
  return text;
}

FieldAngle latitudeField(double degrees) { return fieldAngle(degrees, 'N', 'S'); }
FieldAngle longitudeField(double degrees) { return fieldAngle(degrees, 'E', 'W'); }

std::string angleText(const FieldAngle& angle) {
  std::string minutes = std::to_string(angle.minutes);
  if (minutes.size() < 2) minutes.insert(0, "0");
  return std::to_string(angle.degrees) + "°" + minutes + "′ " + angle.side;
}

bool comesBefore(const Place& a, const Place& b) {
  const auto order = [](const Place& p) {
    const std::u32string name = codePoints(p.name);
    const bool cyrillic = !name.empty() && isCyrillic(name.front());
    // False sorts before true, so the Cyrillic names lead; the negated latitude puts north first.
    // An empty name counts as not Cyrillic.
    return std::make_tuple(!cyrillic, sortKey(p.name), sortKey(p.country), sortKey(p.region), -p.latitude);
  };
  return order(a) < order(b);
}

std::string tableRow(const Place& place) {
  std::string row = "<tr";
  if (!place.latinName.empty() && place.latinName != place.name) row += " title=\"" + escapeHtml(place.latinName) + "\"";
  // The cells and the row have no end tags; HTML closes them at the next cell or row.
  row += "><td>" + escapeHtml(place.name) + "<td>" + escapeHtml(place.region) + "<td>" + escapeHtml(place.country) +
         "<td>" + angleText(latitudeField(place.latitude)) + "<td>" + angleText(longitudeField(place.longitude)) +
         "<td>" + zoneText(place.zone) + "<td>" + escapeHtml(place.timeZone);
  return row;
}

std::string pageText(std::string_view pageTemplate, std::vector<Place> places) {
  std::stable_sort(places.begin(), places.end(), comesBefore);
  std::string rows;
  for (const Place& place : places) rows += tableRow(place) + "\n";
  std::string page(pageTemplate);
  // The page's own words come from the catalogue, in Russian: the page is
  // one file for every language the program shows.
  for (const auto& [marker, key] :
       {std::pair{"@TITLE@", Text::pageTitle}, std::pair{"@INTRO@", Text::pageIntro},
        std::pair{"@SEARCH@", Text::pageSearch}, std::pair{"@PLACEHOLDER@", Text::pagePlaceholder},
        std::pair{"@TOTAL@", Text::pageTotal}, std::pair{"@FOUND@", Text::pageFound}, std::pair{"@OF@", Text::pageOf},
        std::pair{"@COLUMNS@", Text::pageColumns}, std::pair{"@FOOTER@", Text::pageFooter}})
    replaceAll(page, marker, text(key, Language::russian));
  replaceAll(page, "@COUNT@", std::to_string(places.size()));
  // The rows go in last, so a place name that happens to contain a marker stays as it is.
  replaceAll(page, "@ROWS@", rows);
  return page;
}

namespace {

// A field of the list: one line, no tab inside.
std::string tableField(std::string_view text) {
  std::string field(text);
  std::replace_if(field.begin(), field.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return field;
}

// The shortest decimal text that reads back as the same number.
std::string shortestText(double value) {
  char buffer[32];
  // to_chars writes no terminating zero, so the end pointer gives the length; it also ignores the
  // locale, and the decimal separator stays a point.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

}  // namespace

std::string placesTable(std::vector<Place> places) {
  std::stable_sort(places.begin(), places.end(), comesBefore);
  std::string table = std::string(places::kPlacesHeader) + "\n";
  const auto unlessSame = [](const std::string& other, const std::string& same) {
    return other == same ? std::string() : tableField(other);
  };
  for (const Place& place : places) {
    // The order must match the columns of kPlacesHeader. An empty field still gets its tab, so
    // later columns do not shift; the population comes after the loop and ends the line without
    // one.
    for (const std::string& field :
         {tableField(place.name), unlessSame(place.latinName, place.name), tableField(place.region),
          unlessSame(place.latinRegion, place.region), tableField(place.country),
          unlessSame(place.englishCountry, place.country), tableField(place.countryCode), shortestText(place.latitude),
          shortestText(place.longitude), tableField(place.timeZone), std::to_string(place.zone.minutes),
          std::string(place.zone.nautical ? "1" : "0")})
      table += field + "\t";
    table += std::to_string(place.population) + "\n";
  }
  return table;
}

}  // namespace sunrise::page
