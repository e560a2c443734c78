// Makes the page of towns and their coordinates from the GeoNames data of
// libgeonames (Debian's libgeonames0, with the Russian names of
// libgeonames-common), and the list of the same places that the program
// searches by name, with their Latin and English names too:
//   coordinates_page TEMPLATE OUTPUT [PLACES]
#include <geonames.h>
#include <libintl.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "coordinates_page.h"

namespace {

// The library translates the names through gettext in the language of
// LANGUAGE; gettext forgets what it has translated when the text domain is
// set again.
void useLanguage(const char* language) {
  if (language != nullptr) {
    setenv("LANGUAGE", language, 1);
  } else {
    unsetenv("LANGUAGE");
  }
  textdomain(textdomain(nullptr));
}

std::string text(const char* s) { return s != nullptr ? s : ""; }

bool written(const char* path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
  out.close();
  if (!out) std::cerr << "cannot write " << path << '\n';
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: coordinates_page TEMPLATE OUTPUT [PLACES]\n";
    return 2;
  }
  std::ifstream templateFile(argv[1], std::ios::binary);
  if (!templateFile) {
    std::cerr << "cannot read " << argv[1] << '\n';
    return 1;
  }
  const std::string pageTemplate{std::istreambuf_iterator<char>(templateFile), std::istreambuf_iterator<char>()};

  // UTF-8 texts whatever the build's locale is.
  std::setlocale(LC_ALL, "C.UTF-8");
  const int count = geonames_get_n_cities();
  std::vector<sunrise::page::Place> places(static_cast<std::size_t>(count > 0 ? count : 0));

  useLanguage(nullptr);
  for (std::size_t i = 0; i < places.size(); ++i) {
    GeonamesCity* city = geonames_get_city(static_cast<gint>(i));
    // Without a language the library gives the names in Latin letters and
    // the countries in English.
    places[i].latinName = text(geonames_city_get_name(city));
    places[i].latinRegion = text(geonames_city_get_state(city));
    places[i].englishCountry = text(geonames_city_get_country(city));
    places[i].latitude = geonames_city_get_latitude(city);
    places[i].longitude = geonames_city_get_longitude(city);
    places[i].timeZone = text(geonames_city_get_timezone(city));
    places[i].countryCode = text(geonames_city_get_country_code(city));
    places[i].population = geonames_city_get_population(city);
    geonames_city_free(city);
  }

  useLanguage("ru");
  std::size_t russian = 0;
  for (std::size_t i = 0; i < places.size(); ++i) {
    GeonamesCity* city = geonames_get_city(static_cast<gint>(i));
    places[i].name = text(geonames_city_get_name(city));
    places[i].region = text(geonames_city_get_state(city));
    places[i].country = text(geonames_city_get_country(city));
    geonames_city_free(city);
    if (places[i].name != places[i].latinName) ++russian;
  }
  // Without the translations every name would stay in Latin letters.
  if (russian == 0) {
    std::cerr << "no Russian names: the translations of libgeonames-common are missing\n";
    return 1;
  }

  // The zones as the time-zone database has them in the year from the
  // build (from SOURCE_DATE_EPOCH when a reproducible build sets it).
  auto from = std::chrono::system_clock::now();
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != '\0')
    from = std::chrono::system_clock::time_point(std::chrono::seconds(std::strtoll(epoch, nullptr, 10)));
  // One look-up a time zone; a place without a known zone has the zone of
  // its own longitude.
  std::map<std::string, sunrise::page::ZoneNumber> zones;
  for (sunrise::page::Place& place : places) {
    const auto known = zones.find(place.timeZone);
    if (known != zones.end()) {
      place.zone = known->second;
      continue;
    }
    place.zone = sunrise::page::zoneNumber(place.timeZone, place.longitude, from);
    if (!place.zone.nautical) zones.emplace(place.timeZone, place.zone);
  }

  if (argc == 4 && !written(argv[3], sunrise::page::placesTable(places))) return 1;
  return written(argv[2], sunrise::page::pageText(pageTemplate, std::move(places))) ? 0 : 1;
}
