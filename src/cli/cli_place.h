#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "cli/cli_run.h"
#include "places/place_search.h"

namespace sunrise {

// The list of places, or nothing with the reason.
using PlacesLoader = std::function<std::optional<places::PlaceSearch>(std::string& reason)>;

// The list that comes with the program: the first places.tsv of the
// program's data folders (beside the executable, then share/voskhod).
std::optional<places::PlaceSearch> loadInstalledPlaces(std::string& reason);

// How many candidates a name that picks no single place lists.
inline constexpr std::size_t kPlaceCandidates = 10;

// Finds the request's place (--place) and puts its coordinates and zone
// into the fields that no option gave, and with --summer-switch=tz its
// zone into the summer-time choice; tells what was taken on err. Returns
// the exit status to end with: 0 to go on (also without --place); 2, a
// usage error, for a name that picks no single place, listing the
// candidates with their countries and coordinates, or for a place without
// a zone of the database when its zone is asked for; 1 when the list of
// places cannot be read, with the reason.
int takePlace(CliRequest& request, std::ostream& err, const PlacesLoader& load = loadInstalledPlaces);

}  // namespace sunrise
