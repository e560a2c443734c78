// Feeds arbitrary bytes to the list of places: as the content of a data
// file (after the list's first line, when the first byte is odd), and as
// what the user types into the search of a small list, of the list read
// when it was one, and into --place. The fuzzer stops on a crash, a
// sanitizer report, a hang, a list read with a place outside the globe or
// a name that is not text, more places found than asked for, or a place
// found whose name has no word that starts with what was typed, or a place
// that either language cannot name.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "places/place_fields.h"
#include "places/place_search.h"
#include "texts/texts.h"

namespace {

using namespace sunrise::places;

void require(bool condition) {
  if (!condition) std::abort();
}

Place place(const char* name, const char* latin, const char* code, std::uint32_t population) {
  Place p;
  p.name = name;
  p.latinName = latin;
  p.country = "Страна";
  p.englishCountry = "Country";
  p.countryCode = code;
  p.population = population;
  p.timeZone = "Europe/Moscow";
  p.zoneMinutes = 180;
  return p;
}

const PlaceSearch& smallList() {
  static const PlaceSearch list({place("Москва", "Moscow", "RU", 10'000'000), place("Москва", "Moscow", "US", 25'000),
                                 place("Петропавловск-Камчатский", "Petropavlovsk-Kamchatsky", "RU", 180'000),
                                 place("Орёл", "Orel", "RU", 300'000), place("Сан-Паулу", "São Paulo", "BR", 10'000'000),
                                 place("N’Djamena", "N'Djamena", "TD", 700'000)});
  return list;
}

bool hasWordStartingWith(std::string_view name, std::string_view folded) {
  const std::string key = foldedName(name);
  for (std::size_t at = key.find(folded); at != std::string::npos; at = key.find(folded, at + 1))
    if (at == 0 || key[at - 1] == ' ') return true;
  return false;
}

void search(const PlaceSearch& list, std::string_view typed) {
  const std::string folded = foldedName(typed);
  for (const Place* found : list.find(typed, 5)) {
    require(hasWordStartingWith(found->name, folded) || hasWordStartingWith(found->latinName, folded));
    require(!fillFromPlace({}, *found).status.empty());
    // In English too, with the place's Latin and English names.
    sunrise::setLanguage(sunrise::Language::english);
    const bool named = !fillFromPlace({}, *found).status.empty() && !whereText(*found).empty();
    sunrise::setLanguage(sunrise::Language::russian);
    require(named);
  }
  require(list.spelledAlike(typed, 5).size() <= 5);
  const PlaceChoice choice = list.choose(typed, 3);
  require(choice.candidates.size() <= 3);
  require((choice.place != nullptr) == (choice.outcome == PlaceChoice::Outcome::found));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string content;
  if (size > 0 && (data[0] & 1) != 0) content = std::string(kPlacesHeader) + "\n";
  content += bytes.substr(size > 0 ? 1 : 0);
  std::string reason;
  const auto list = PlaceSearch::parse(content, "places.tsv", reason);
  if (list) {
    require(reason.empty() && list->size() > 0);
    for (std::size_t i = 0; i < list->size(); ++i) {
      const Place& p = (*list)[i];
      require(std::isfinite(p.latitude) && std::fabs(p.latitude) <= 90 && std::isfinite(p.longitude) &&
              std::fabs(p.longitude) <= 180 && !p.name.empty() && !p.latinName.empty() && !p.country.empty() &&
              !p.englishCountry.empty());
      search(*list, p.name);
    }
  } else {
    require(!reason.empty());
  }
  search(smallList(), bytes);
  return 0;
}
