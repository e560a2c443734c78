#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "places/place_search.h"

// The box of the place item: a text field where the user types the start of
// a place's name, and the list of the places found, updated at each key.
// The engine owns what it shows and does; the face shows a view and hands
// back the typing and the choice as events.
namespace sunrise {

class SystemServices;

// What the place box shows.
struct PlaceBoxView {
  std::string typed;              // the text field, as typed
  std::vector<std::string> rows;  // a row a place found, best first
  std::string message;            // under the list: a hint, nothing found, or why there is no list

  bool operator==(const PlaceBoxView&) const = default;
};

// The most rows the list shows; more places found are told of in the message.
inline constexpr std::size_t kPlaceRowsShown = 50;

// Reads the list of places from a data file: the list, or nothing with the
// reason why not. The program reads with PlaceSearch::load; tests give one
// of their own.
using PlacesReader = std::function<std::optional<places::PlaceSearch>(const std::string& path, std::string& reason)>;

// The row of a place: its name, country and region, then its position in
// degrees and minutes, its zone number and its time zone (Text::placeZone):
// Murmansk, Russia, Murmansk Oblast — 68°59′ N 33°06′ E, zone 3, Europe/Moscow.
std::string placeRowText(const places::Place& place);

// The place as the status line names it: its name and country, then its
// position and zone, or for a zone the field does not take (5:30), that the
// user types it.
std::string placeStatusText(const places::Place& place);

// The zone field's text for the place, when the field takes its zone (whole
// hours); nothing for a zone with minutes (5:30).
std::optional<std::string> placeZoneField(const places::Place& place);

// The places of the data file, read when the box first opens and kept for
// the window's life; the search over them for the text typed.
class PlaceFinder {
 public:
  PlaceFinder();

  void readWith(PlacesReader reader) { reader_ = std::move(reader); }

  // The list, read at the first call that finds the data file where the
  // program's page of coordinates is looked for (programDirectory, then
  // share/voskhod beside it). Nothing while it cannot be read, with
  // `message` saying why; it is tried again at the next call.
  const places::PlaceSearch* list(SystemServices& system, std::string& message);

  // The view for the text typed: the places found (remembered for choose),
  // or the hint, or the reason found.
  PlaceBoxView find(const places::PlaceSearch& list, const std::string& typed);

  // The place of a row of the last view; nothing for a row it had not.
  const places::Place* found(std::size_t row) const;

  bool open = false;  // the box is on the screen

 private:
  PlacesReader reader_;
  std::optional<places::PlaceSearch> places_;
  std::vector<const places::Place*> found_;
};

}  // namespace sunrise
