#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "places/place_search.h"

// Places of the GeoNames data for the tests of the place box, in both
// windows and their engine.
namespace sunrise::testing {

inline places::Place place(std::string name, std::string latin, std::string country, std::string region, double latitude,
            double longitude, std::string zone, int minutes, std::uint32_t population) {
  places::Place p;
  p.name = std::move(name);
  p.latinName = std::move(latin);
  p.country = std::move(country);
  p.region = std::move(region);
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
      place("Санкт-Петербург", "Saint Petersburg", "Россия", "Санкт-Петербург", 59.93863, 30.31413, "Europe/Moscow",
            180, 5351935),
      place("Мурманск", "Murmansk", "Россия", "Мурманская область", 68.97917, 33.09251, "Europe/Moscow", 180, 319263),
      place("Сидней", "Sydney", "Австралия", "Новый Южный Уэльс", -33.86785, 151.20732, "Australia/Sydney", 600,
            4627345),
      place("Рейкьявик", "Reykjavik", "Исландия", "Столичный регион", 64.13548, -21.89541, "Atlantic/Reykjavik", 0,
            118918),
      place("Мумбаи", "Mumbai", "Индия", "Махараштра", 19.07283, 72.88261, "Asia/Kolkata", 330, 12691836),
      place("Адамстаун", "Adamstown", "Острова Питкэрн", "", -25.06597, -130.10147, "", -540, 46),
  };
}

}  // namespace sunrise::testing
