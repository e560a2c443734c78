/*
 * Finds places by the start of their name and puts the chosen one into the main window's fields.
 * PlaceFinder loads the list on demand and remembers the places behind the rows last built; the
 * MainWindow handlers open the box, search again at each typing and take a row's number back to
 * its place. The flag placeFinder_.open ties them together: typing and choices that arrive while
 * it is false are ignored. A choice closes the box first, then fills the fields, the summer-time
 * zone and the status line.
 */
#include "window/place_box.h"

#include <cstdlib>
#include <utility>

#include "common/data_files.h"
#include "places/place_fields.h"
#include "input/key_filters.h"
#include "texts/texts.h"
#include "window/coordinates_page.h"
#include "window/main_window.h"

namespace sunrise {

namespace {

// Rounded as the fields take it and as the page of coordinates shows it.
std::string positionText(const places::Place& place) {
  return places::latitudeText(place) + " " + places::longitudeText(place);
}

std::string positionAndZone(const places::Place& place) {
  return positionText(place) + ", " + fill(Text::placeZone, {places::zoneText(place)});
}

// Strips spaces and tabs at both ends; a text of nothing else gives an empty string. For two
// blanks, "Oslo" and a blank, first is 2 and the last letter is at 5, so 5 - 2 + 1 = 4 characters
// are kept.
std::string withoutSurroundingBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

}  // namespace

std::string placeRowText(const places::Place& place) {
  const std::string& name = places::shownName(place);
  const std::string& region = places::shownRegion(place);
  std::string text = name + ", " + places::shownCountry(place);
  // A region named like the place itself would only repeat it, so it is left out.
  if (!region.empty() && region != name) text += ", " + region;
  text += " — " + positionAndZone(place);
  if (!place.timeZone.empty()) text += ", " + place.timeZone;
  return text;
}

std::string placeStatusText(const places::Place& place) {
  const std::string named = places::shownName(place) + ", " + places::shownCountry(place) + " — ";
  if (!placeZoneField(place)) return named + positionText(place) + fill(Text::placeZoneNotTyped, {places::zoneText(place)});
  return named + positionAndZone(place);
}

// The remainder keeps the sign of the minutes, so the test holds on both sides of zero: 330 leaves
// 30 and -210 leaves -30, both refused, while -180 gives "-3".
std::optional<std::string> placeZoneField(const places::Place& place) {
  if (place.zoneMinutes % 60 != 0) return std::nullopt;
  return std::to_string(place.zoneMinutes / 60);
}

PlaceFinder::PlaceFinder() : reader_(&places::PlaceSearch::load) {}

// Once loaded, places_ is not assigned again, so the pointer returned here stays good as long as
// the finder stays in place and alive.
const places::PlaceSearch* PlaceFinder::list(SystemServices& system, std::string& message) {
  if (places_) return &*places_;
  const std::string folder = system.programDirectory();
  for (const std::string& path : dataFileCandidates(folder, places::kPlacesFile)) {
    // The first candidate that exists settles the matter: when it cannot be read, its reason is
    // reported and the later ones are not tried.
    if (!system.fileExists(path)) continue;
    std::string reason;
    // A failed read leaves places_ empty, which is what makes the next call try again.
    places_ = reader_(path, reason);
    if (places_) return &*places_;
    message = fill(Text::placesUnreadable, {path, reason});
    return nullptr;
  }
  message = std::string(text(Text::placesMissing)) + dataFileMissingText(folder, places::kPlacesFile);
  return nullptr;
}

PlaceBoxView PlaceFinder::find(const places::PlaceSearch& list, const std::string& typed) {
  PlaceBoxView view{typed, {}, {}};
  // Cleared before the early return, so that after a blank text no row number leads to a place of
  // the previous search.
  found_.clear();
  const std::string name = withoutSurroundingBlanks(typed);
  if (name.empty()) {
    view.message = text(Text::placeTypeHint);
    return view;
  }
  // One more than is shown tells that there are more.
  found_ = list.find(name, kPlaceRowsShown + 1);
  if (found_.size() > kPlaceRowsShown) {
    // With 51 found the last is dropped, which keeps found_ and the rows shown in step: row n of
    // the view is found_[n].
    found_.resize(kPlaceRowsShown);
    view.message = fill(Text::placeFirstRows, {std::to_string(kPlaceRowsShown)});
  } else if (found_.empty()) {
    view.message = fill(Text::placeNotFound, {name});
  }
  for (const places::Place* place : found_) view.rows.push_back(placeRowText(*place));
  return view;
}

const places::Place* PlaceFinder::found(std::size_t row) const { return row < found_.size() ? found_[row] : nullptr; }

// The engine's handlers of the box.

void MainWindow::readPlacesWith(PlacesReader reader) { placeFinder_.readWith(std::move(reader)); }

void MainWindow::onPlaceCommand() {
  const EventEnd end(*this);
  if (placeFinder_.open) return;
  PlaceBoxView view;
  // When there is no list, the view keeps the message that list() wrote into it, and the box opens
  // with that and no rows.
  if (const places::PlaceSearch* list = placeFinder_.list(system_, view.message)) view = placeFinder_.find(*list, {});
  // Set before the box is shown, since the handlers of its events do nothing while this is false.
  placeFinder_.open = true;
  push();
  toolkit_.showPlaceBox(view);
}

void MainWindow::onPlaceTyped(const std::string& typed) {
  const EventEnd end(*this);
  if (!placeFinder_.open) return;
  // Starts with the typed text, so that the field keeps it even when the list cannot be read.
  PlaceBoxView view{typed, {}, {}};
  if (const places::PlaceSearch* list = placeFinder_.list(system_, view.message)) view = placeFinder_.find(*list, typed);
  toolkit_.showPlaceBox(view);
}

void MainWindow::onPlaceChosen(std::size_t row) {
  const EventEnd end(*this);
  if (!placeFinder_.open) return;
  const places::Place* chosen = placeFinder_.found(row);
  if (chosen == nullptr) return;
  // A copy, so that the steps after the box closes do not depend on found_, which the next search
  // replaces.
  const places::Place place = *chosen;
  // Cleared by hand, because closePlaceBox sends no closing event.
  placeFinder_.open = false;
  toolkit_.closePlaceBox();
  // The fields are locked while a year report runs; it reads them.
  if (!state_.inputEnabled) return;

  // As typed: each text through its field's key filter, then its live check.
  const FieldTexts filled = places::fillFromPlace(state_.fields, place).fields;
  const std::optional<std::string> zone = placeZoneField(place);
  const std::pair<Field, std::string> texts[] = {
      {Field::latitudeDegrees, filled[Field::latitudeDegrees]},
      {Field::latitudeMinutes, filled[Field::latitudeMinutes]},
      {Field::latitudeSide, filled[Field::latitudeSide]},
      {Field::longitudeDegrees, filled[Field::longitudeDegrees]},
      {Field::longitudeMinutes, filled[Field::longitudeMinutes]},
      {Field::longitudeSide, filled[Field::longitudeSide]},
      // A zone the field cannot take leaves it empty rather than another
      // place's zone: Compute then asks for it.
      {Field::zone, zone.value_or("")},
  };
  for (const auto& [field, text] : texts) setFieldText(field, filterPastedText(field, text, 0));

  std::string status = fill(Text::placeBoxTaken, {placeStatusText(place)});
  // The summer time by the zone of the place goes with the place.
  bool notKept = false;
  // Only a summer time kept by a zone follows the place; the other kinds are left as the user set
  // them.
  if (const SummerSwitch summer = summerSwitch(); summer.kind == SummerSwitchKind::Zone) {
    if (place.timeZone.empty()) {
      status += fill(Text::placeWithoutTimeZone, {summer.zoneName});
    } else {
      // The new zone holds in this window even if the store cannot keep it; notKept then brings
      // the warning at the end, after the fields and the status line are set.
      summerChosen_ = SummerSwitch::zone(place.timeZone);
      notKept = !settings_.write(kSummerSwitchKey, summerSwitchText(*summerChosen_));
      status += fill(Text::placeSummerZone, {place.timeZone});
    }
  }
  setStatus(status);
  if (notKept) ask(text(Text::summerSwitchNotKept), MessageIcon::exclamation, MessageButtons::ok);
}

void MainWindow::onPlaceBoxClosed() {
  const EventEnd end(*this);
  placeFinder_.open = false;
}

}  // namespace sunrise
