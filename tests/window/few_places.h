#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "places/place_search.h"

// Places of the GeoNames data for the tests of the place box, in both
// windows and their engine.
namespace sunrise::testing {

// The names in Russian, then in Latin letters (the country in English).
struct PlaceNames {
  std::string name, country, region;
};

inline places::Place place(PlaceNames russian, PlaceNames latin, double latitude, double longitude, std::string zone,
                           int minutes, std::uint32_t population) {
  places::Place p;
  p.name = std::move(russian.name);
  p.country = std::move(russian.country);
  p.region = std::move(russian.region);
  p.latinName = std::move(latin.name);
  p.englishCountry = std::move(latin.country);
  p.latinRegion = std::move(latin.region);
  p.latitude = latitude;
  p.longitude = longitude;
  p.timeZone = std::move(zone);
  p.nauticalZone = p.timeZone.empty();
  p.zoneMinutes = minutes;
  p.population = population;
  return p;
}

// A few places of the GeoNames data, one of each kind: both hemispheres and
// both sides of Greenwich, a zone with minutes, and an island whose zone
// the data do not have (the nautical zone of its longitude).
inline std::vector<places::Place> fewPlaces() {
  return {
      place({"Санкт-Петербург", "Россия", "Санкт-Петербург"}, {"Saint Petersburg", "Russia", "Saint Petersburg"},
            59.93863, 30.31413, "Europe/Moscow", 180, 5351935),
      place({"Мурманск", "Россия", "Мурманская область"}, {"Murmansk", "Russia", "Murmansk Oblast"}, 68.97917, 33.09251,
            "Europe/Moscow", 180, 319263),
      place({"Сидней", "Австралия", "Новый Южный Уэльс"}, {"Sydney", "Australia", "New South Wales"}, -33.86785,
            151.20732, "Australia/Sydney", 600, 4627345),
      place({"Рейкьявик", "Исландия", "Столичный регион"}, {"Reykjavik", "Iceland", "Capital Region"}, 64.13548,
            -21.89541, "Atlantic/Reykjavik", 0, 118918),
      place({"Мумбаи", "Индия", "Махараштра"}, {"Mumbai", "India", "Maharashtra"}, 19.07283, 72.88261, "Asia/Kolkata",
            330, 12691836),
      place({"Адамстаун", "Острова Питкэрн", ""}, {"Adamstown", "Pitcairn Islands", ""}, -25.06597, -130.10147, "",
            -540, 46),
  };
}

}  // namespace sunrise::testing
