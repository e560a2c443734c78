#pragma once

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

struct Place {
  std::string name;     // Russian where the data has it
  std::string region;   // the state or province
  std::string country;
  std::string latinName;  // the name in Latin letters, found by the search too
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, east positive
};

// True when a comes before b on the page: names in Cyrillic letters first,
// in Russian alphabetical order (case ignored, Ё just after Е), then the
// others by their letters; equal names by country, then region, then from
// north to south.
bool comesBefore(const Place& a, const Place& b);

// One row of the table: name, region, country, latitude, longitude.
std::string tableRow(const Place& place);

// The page: template with "@ROWS@" replaced by the rows of the places in
// page order and "@COUNT@" by their number.
std::string pageText(std::string_view pageTemplate, std::vector<Place> places);

}  // namespace sunrise::page
