#include "places/place_search.h"

#include <utility>

namespace sunrise::places {

PlaceSearch::PlaceSearch(std::vector<Place> places) : places_(std::move(places)) {}

std::optional<PlaceSearch> PlaceSearch::load(const std::string& path, std::string& reason) {
  reason = "not read yet: " + path;
  return std::nullopt;
}

// A first form: exact starts of the whole name only.
std::vector<const Place*> PlaceSearch::find(std::string_view typed, std::size_t limit) const {
  std::vector<const Place*> found;
  for (const Place& place : places_) {
    if (found.size() >= limit) break;
    if (std::string_view(place.name).starts_with(typed) || std::string_view(place.latinName).starts_with(typed))
      found.push_back(&place);
  }
  return found;
}

}  // namespace sunrise::places
