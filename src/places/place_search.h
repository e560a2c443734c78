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
  std::string region;       // the state or province
  std::string country;      // Russian name of the country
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

// The places in one searchable list. Built once; searching does not change
// it, so one list may be searched from several threads.
class PlaceSearch {
 public:
  PlaceSearch() = default;
  explicit PlaceSearch(std::vector<Place> places);

  // The places of a data file, or nothing with `reason` saying why.
  static std::optional<PlaceSearch> load(const std::string& path, std::string& reason);

  // The places whose name (Russian or Latin) has a word that starts with
  // what was typed, case and «ё»/«е» ignored; exact names first, then the
  // larger places; at most `limit`.
  std::vector<const Place*> find(std::string_view typed, std::size_t limit) const;

  std::size_t size() const { return places_.size(); }
  const Place& operator[](std::size_t i) const { return places_[i]; }

 private:
  std::vector<Place> places_;
};

}  // namespace sunrise::places
