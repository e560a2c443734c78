#pragma once

#include <array>
#include <string>

#include "input/field_texts.h"
#include "places/place_search.h"

// What a place puts into the window's fields: its latitude and longitude
// as degrees, minutes and side letter, rounded to the whole minute as the
// page of coordinates shows them, and its zone number.
namespace sunrise::places {

struct PlaceFilling {
  FieldTexts fields;                       // the fields with the place's texts in them
  std::array<bool, kFieldCount> written{};  // the fields whose text the place gave
  bool zoneByLongitude = false;  // the place's zone is not whole hours: the zone of its longitude instead
  std::string status;            // what was taken, in the window's words
};

// Writes the six coordinate fields and the zone field, except those in
// keep (the command line's options win). A zone of whole hours goes in as
// its number; one of a half or three quarters of an hour (India's 5:30),
// which the zone field cannot hold, gives the nautical zone of the
// longitude, and the status says so.
PlaceFilling fillFromPlace(const FieldTexts& fields, const Place& place, const std::array<bool, kFieldCount>& keep = {});

// "68°59′ N" and "33°06′ E": the place's coordinates as the fields take them.
std::string latitudeText(const Place& place);
std::string longitudeText(const Place& place);

// "3", "-5", "5:30", or a nautical zone's number with Text::nauticalZoneMark:
// the zone number as the page of coordinates shows it.
std::string zoneText(const Place& place);

// The place's name, region and country as the texts of the current
// language show them: the Russian ones in Russian; in English the name and
// region in Latin letters and the country's English name.
const std::string& shownName(const Place& place);
const std::string& shownRegion(const Place& place);
const std::string& shownCountry(const Place& place);

// The region and the country ("Murmansk Oblast, Russia" in English, the
// Russian names in Russian): where the place is, for a list of places.
std::string whereText(const Place& place);

}  // namespace sunrise::places
