#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

// The page of towns and their coordinates that the latitude caption opens:
// the rows as the main window's fields take the coordinates, and the page
// made from a template.
namespace sunrise::page {

// One angle as it is typed into the window: whole degrees, minutes 0..59
// and the side letter (N or S for a latitude, E or W for a longitude).
struct FieldAngle {
  int degrees = 0;
  int minutes = 0;
  char side = 'N';

  bool operator==(const FieldAngle&) const = default;
};

// Decimal degrees (north and east positive) rounded to the nearest whole
// minute, ties to the even minute; 59.5 minutes and more carry into the
// next degree. An angle that rounds to 0°00′ is N or E.
FieldAngle latitudeField(double degrees);
FieldAngle longitudeField(double degrees);

// "68°59′ N": degrees without a leading zero, minutes always with two digits.
std::string angleText(const FieldAngle& angle);

// The number typed into the zone field for a place: the offset of its
// standard (winter) time from Universal Time, in minutes east; or, for a
// place whose time zone is not known, the nautical zone of its longitude.
struct ZoneNumber {
  int minutes = 0;
  bool nautical = false;

  bool operator==(const ZoneNumber&) const = default;
};

// The zone of a time zone of the system's database (Debian's tzdata) by its
// name ("Europe/Moscow"): its lowest offset from Universal Time during the
// year that begins at `from`, which is its standard time with the summer
// hour taken off (also where the database counts winter time as a negative
// summer time, as in Europe/Dublin). A name the database does not know, or
// an empty one, gives the nautical zone of the longitude (degrees, east
// positive): longitude / 15 rounded to the nearest whole hour, a half
// going to the even hour.
ZoneNumber zoneNumber(const std::string& timeZone, double longitude, std::chrono::system_clock::time_point from);

// "3", "-5", "0", "5:30", "-3:30"; a nautical zone has " мор." after it.
std::string zoneText(const ZoneNumber& zone);

struct Place {
  std::string name;     // Russian where the data has it
  std::string region;   // the state or province
  std::string country;
  std::string latinName;  // the name in Latin letters, found by the search too
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, east positive
  std::string timeZone;   // the name of its time zone where the data has one
  ZoneNumber zone;
  std::string countryCode = {};  // ISO 3166 two letters: "RU"
  std::string latinRegion = {};  // the region in Latin letters, for the list of places
  std::string englishCountry = {};  // the country in English, for the list of places
  unsigned population = 0;
};

// True when a comes before b on the page: names in Cyrillic letters first,
// in Russian alphabetical order (case ignored, Ё just after Е), then the
// others by their letters; equal names by country, then region, then from
// north to south.
bool comesBefore(const Place& a, const Place& b);

// One row of the table: name, region, country, latitude, longitude, zone
// number and the time zone's name.
std::string tableRow(const Place& place);

// The page: template with "@ROWS@" replaced by the rows of the places in
// page order and "@COUNT@" by their number.
std::string pageText(std::string_view pageTemplate, std::vector<Place> places);

// The list of places that the program searches by name, in the form its
// reader takes (places::kPlacesHeader names the columns), in page order:
// the Latin name empty when it is the name, the Latin region and the
// English country empty when they are the region and the country (or not
// known), the coordinates in decimal degrees as the data has them. A tab or
// line break inside a name becomes a space.
std::string placesTable(std::vector<Place> places);

}  // namespace sunrise::page
