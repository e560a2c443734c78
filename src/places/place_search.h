#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The places of the world that the user can find by name: the towns of the
// page of coordinates, with their country, region, position, zone and
// population, read from the data file that comes with the program.
namespace sunrise::places {

struct Place {
  std::string name;         // Russian where the data has it, else as latinName
  std::string latinName;    // the name in Latin letters
  std::string region;       // the state or province, Russian where the data has it
  std::string latinRegion;  // the state or province in Latin letters
  std::string country;      // Russian name of the country
  std::string englishCountry;  // English name of the country
  std::string countryCode;  // ISO 3166 two letters: "RU"
  double latitude = 0;      // degrees, north positive
  double longitude = 0;     // degrees, east positive
  std::string timeZone;     // IANA zone where the data has one: "Europe/Moscow"
  int zoneMinutes = 0;      // standard time's offset from UT, minutes east
  bool nauticalZone = false;  // no zone in the data: the longitude's zone
  std::uint32_t population = 0;
};

// The data file that comes with the program, beside the page of coordinates.
inline constexpr std::string_view kPlacesFile = "places.tsv";

// The first line of the data file, naming its columns; each later line is
// one place with these thirteen fields separated by tabs: the Russian name,
// the Latin name (empty when the same), region, the region in Latin
// letters (empty when the same), country, the country in English (empty
// when the same), ISO code, latitude and longitude (decimal degrees), IANA
// zone (may be empty), zone number in minutes, "1" for a nautical zone else
// "0", population.
inline constexpr std::string_view kPlacesHeader =
    "name\tlatin\tregion\tregion_en\tcountry\tcountry_en\tcode\tlatitude\tlongitude\tzone\tminutes\tnautical\t"
    "population";
// The longest line the reader takes, and the largest file.
inline constexpr std::size_t kLongestPlaceLine = 1024;
inline constexpr std::size_t kLargestPlacesFile = 32u << 20;

// A name as the search compares it: small letters, U+0451 as U+0435, a Latin
// letter with marks as the plain letters ("São" as "sao", "ß" as "ss"),
// and every run of spaces, dashes, apostrophes and other signs between
// words as one space, with none at either end. A malformed UTF-8 byte is
// left out.
std::string foldedName(std::string_view name);

// What a name given on the command line picks: the place, or why there is
// none, with the places to offer instead.
struct PlaceChoice {
  enum class Outcome { found, ambiguous, unknown, unknownCountry, empty };
  Outcome outcome = Outcome::empty;
  const Place* place = nullptr;
  std::vector<const Place*> candidates;  // the fitting places (ambiguous) or the similar ones (unknown)
  std::size_t fitting = 0;               // how many places fit an ambiguous name
};

// The places in one searchable list. Built once; searching does not change
// it, so one list may be searched from several threads.
class PlaceSearch {
 public:
  PlaceSearch() = default;
  explicit PlaceSearch(std::vector<Place> places);

  // The places of a data file, or nothing with `reason` saying why.
  static std::optional<PlaceSearch> load(const std::string& path, std::string& reason);

  // The places of a data file's content; `path` names the file in the
  // reason.
  static std::optional<PlaceSearch> parse(std::string_view content, const std::string& path, std::string& reason);

  // The places whose name (Russian or Latin) has a word that starts with
  // what was typed, case and U+0451/U+0435 (yo/ye) ignored; exact names first, then the
  // larger places; at most `limit`.
  std::vector<const Place*> find(std::string_view typed, std::size_t limit) const;

  // The places whose name is like what was typed but for a letter or two
  // left out, put in, changed or swapped (more for a longer name): the
  // nearest first, then the larger; at most `limit`. For a misspelt name.
  std::vector<const Place*> spelledAlike(std::string_view typed, std::size_t limit) const;

  // True when what was typed is the place's name, Russian or Latin, as the
  // search compares names.
  static bool isExactName(const Place& place, std::string_view typed);

  // The place a name picks, as `sunrise-cli --place` takes it: "NAME" or
  // "NAME,COUNTRY" (the country by its ISO code, Russian or English name,
  // case ignored). The one place that fits the name; else the largest place
  // of exactly that name; else none, with up to `limit` candidates: the
  // fitting places when there are several, the similar names when none
  // fits.
  PlaceChoice choose(std::string_view given, std::size_t limit) const;

  std::size_t size() const { return places_.size(); }
  const Place& operator[](std::size_t i) const { return places_[i]; }

 private:
  struct Keys {
    std::string name;   // foldedName of the Russian name
    std::string latin;  // and of the Latin one
  };
  // Whether the place's folded names have a word that starts with `folded`.
  bool fits(std::size_t i, std::string_view folded) const;

  std::vector<Place> places_;
  std::vector<Keys> keys_;
};

}  // namespace sunrise::places
