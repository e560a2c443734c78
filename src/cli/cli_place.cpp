/*
 * Turns the place name of a request into coordinates and a zone. takePlace gets the list from the
 * loader it is handed, lets the list choose, and then either fills the fields or has the refusal
 * worded with the candidates. The request is changed only after the last check has passed, so a
 * non-zero status leaves it as it was.
 */
#include "cli/cli_place.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "cli/field_options.h"
#include "common/data_files.h"
#include "common/utf8_path.h"
#include "common/visible_text.h"
#include "places/place_fields.h"
#include "texts/texts.h"

namespace sunrise {

namespace {

std::string candidateLine(const places::Place& place) {
  return fill(Text::placeCandidate, {places::shownName(place), places::whereText(place), places::latitudeText(place),
                                     places::longitudeText(place), places::zoneText(place)});
}

// Why the name picks no single place, with what it could have been.
std::string refusal(const places::PlaceChoice& choice, std::string_view given) {
  using Outcome = places::PlaceChoice::Outcome;
  const std::string name = quotedArgument(given);
  std::string message;
  switch (choice.outcome) {
    case Outcome::empty: message = text(Text::placeEmpty); break;
    case Outcome::unknownCountry:
      // The country is what follows the last comma: "Paris,FR" quotes "FR". Without a comma rfind
      // gives npos, and npos + 1 wraps to 0, so the whole text is quoted.
      message = fill(Text::placeCountryUnknown, {quotedArgument(given.substr(given.rfind(',') + 1))});
      break;
    case Outcome::ambiguous: message = fill(Text::placeAmbiguous, {name}); break;
    default: message = fill(choice.candidates.empty() ? Text::placeUnknown : Text::placeUnknownNear, {name}); break;
  }
  for (const places::Place* place : choice.candidates) message += "\n" + candidateLine(*place);
  // With 14 fitting places and 10 listed, the message adds that there are 4 more. The comparison
  // keeps the subtraction from going below zero.
  if (choice.outcome == Outcome::ambiguous && choice.fitting > choice.candidates.size())
    message += "\n" + fill(Text::placeMore, {std::to_string(choice.fitting - choice.candidates.size())});
  return message + "\n" + std::string(text(Text::cliHelpHint));
}

}  // namespace

std::optional<places::PlaceSearch> loadInstalledPlaces(std::string& reason) {
  const std::string folder = programFolder();
  for (const std::string& path : dataFileCandidates(folder, places::kPlacesFile)) {
    // With an error_code, a path that cannot be examined counts as no regular file instead of
    // throwing. The first file found decides: if it fails to load, the later candidates are not
    // tried.
    std::error_code error;
    if (std::filesystem::is_regular_file(pathFromUtf8(path), error)) return places::PlaceSearch::load(path, reason);
  }
  reason = dataFileMissingText(folder, places::kPlacesFile);
  return std::nullopt;
}

int takePlace(CliRequest& request, std::ostream& err, const PlacesLoader& load) {
  if (!request.place) return 0;
  std::string reason;
  const std::optional<places::PlaceSearch> list = load(reason);
  if (!list) {
    err << visibleLines(reason) << '\n';
    return 1;
  }
  const places::PlaceChoice choice = list->choose(*request.place, kPlaceCandidates);
  if (choice.place == nullptr) {
    err << visibleLines(refusal(choice, *request.place));
    return 2;
  }
  const places::Place& place = *choice.place;
  places::PlaceFilling filling = places::fillFromPlace(request.fields, place, request.givenFields);
  if (request.summerZoneOfPlace) {
    if (place.timeZone.empty()) {
      err << visibleLines(fill(Text::placeWithoutZoneName, {places::shownName(place)})) << '\n'
          << text(Text::cliHelpHint);
      return 2;
    }
    request.summerSwitch = SummerSwitch::zone(place.timeZone);
    // The zone's sentence joins the status, so both are told together below.
    filling.status += fill(Text::placeSummerZone, {place.timeZone});
  }
  request.fields = filling.fields;
  err << visibleLines(filling.status) << '\n';
  return 0;
}

}  // namespace sunrise
