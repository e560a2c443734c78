/*
 * Shows a place's coordinates, zone and names as text and copies them into the input fields. The
 * displayed coordinates and the filled fields both go through angleOf, so they agree to the
 * minute. The display language decides which set of names is used, also in the status text of a
 * filling.
 */
#include "places/place_fields.h"

#include <cmath>
#include <cstdlib>

#include "texts/texts.h"

namespace sunrise::places {

namespace {

struct Angle {
  int degrees = 0;
  int minutes = 0;
  bool negative = false;
};

// Whole minutes of arc, ties to the even minute, as the page rounds them.
Angle angleOf(double degrees) {
  // Rounding the total before splitting it carries into the degrees: 10.9999 gives 660 minutes, so
  // 11 and 0 rather than 10 and 60.
  const int minutes = static_cast<int>(std::nearbyint(std::fabs(degrees) * 60.0));
  // An angle that rounds to zero loses its sign: -0.005 is 0.3 minutes, becomes 0 and is shown as
  // north or east.
  return {minutes / 60, minutes % 60, degrees < 0 && minutes > 0};
}

std::string twoDigits(int value) {
  return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

std::string angleText(const Angle& a, char positive, char negative) {
  return std::to_string(a.degrees) + "°" + twoDigits(a.minutes) + "′ " + (a.negative ? negative : positive);
}

std::string hoursText(int minutes) {
  const int whole = std::abs(minutes);
  // The sign is written separately because -30 / 60 is 0 and would drop it; -30 gives "-0:30", 330
  // gives "5:30".
  std::string text = (minutes < 0 ? "-" : "") + std::to_string(whole / 60);
  if (whole % 60 != 0) text += ":" + twoDigits(whole % 60);
  return text;
}

bool inEnglish() { return language() == Language::english; }

}  // namespace

std::string latitudeText(const Place& place) { return angleText(angleOf(place.latitude), 'N', 'S'); }
std::string longitudeText(const Place& place) { return angleText(angleOf(place.longitude), 'E', 'W'); }

std::string zoneText(const Place& place) {
  std::string text = hoursText(place.zoneMinutes);
  if (place.nauticalZone) text += sunrise::text(Text::nauticalZoneMark);
  return text;
}

// These return references into the place, valid only as long as the place itself.
const std::string& shownName(const Place& place) { return inEnglish() ? place.latinName : place.name; }
const std::string& shownRegion(const Place& place) { return inEnglish() ? place.latinRegion : place.region; }
const std::string& shownCountry(const Place& place) { return inEnglish() ? place.englishCountry : place.country; }

std::string whereText(const Place& place) {
  const std::string& region = shownRegion(place);
  return region.empty() ? shownCountry(place) : region + ", " + shownCountry(place);
}

PlaceFilling fillFromPlace(const FieldTexts& fields, const Place& place, const std::array<bool, kFieldCount>& keep) {
  PlaceFilling out;
  out.fields = fields;
  // All writes go through put, which leaves kept fields alone and keeps written in step with the
  // texts.
  auto put = [&](Field field, std::string text) {
    if (keep[index(field)]) return;
    out.fields[field] = std::move(text);
    out.written[index(field)] = true;
  };
  const Angle lat = angleOf(place.latitude);
  const Angle lon = angleOf(place.longitude);
  put(Field::latitudeDegrees, std::to_string(lat.degrees));
  put(Field::latitudeMinutes, twoDigits(lat.minutes));
  put(Field::latitudeSide, lat.negative ? "S" : "N");
  put(Field::longitudeDegrees, std::to_string(lon.degrees));
  put(Field::longitudeMinutes, twoDigits(lon.minutes));
  put(Field::longitudeSide, lon.negative ? "W" : "E");
  out.status = fill(Text::placeTaken, {shownName(place), whereText(place), latitudeText(place), longitudeText(place)});
  // With the zone kept, the status says nothing of zones and zoneByLongitude stays false.
  if (keep[index(Field::zone)]) return out;
  std::string zoneName = zoneText(place);
  if (!place.timeZone.empty()) zoneName += " (" + place.timeZone + ")";
  if (place.zoneMinutes % 60 == 0) {
    put(Field::zone, std::to_string(place.zoneMinutes / 60));
    out.status += fill(Text::placeZoneTaken, {zoneName});
  } else {
    // For a zone of 330 minutes at longitude 77.2, 77.2 / 15 is about 5.15, so the field gets "5".
    const std::string byLongitude = std::to_string(static_cast<int>(std::nearbyint(place.longitude / 15.0)));
    put(Field::zone, byLongitude);
    out.zoneByLongitude = true;
    out.status += fill(Text::placeZoneNotWhole, {zoneName, byLongitude});
  }
  return out;
}

}  // namespace sunrise::places
