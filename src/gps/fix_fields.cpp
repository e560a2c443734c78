/*
 * Turns a receiver's fix into texts for the input fields and a status line telling what was taken.
 * fillFromFix works on a copy of the caller's fields in a fixed order: the position, then an empty
 * zone from the longitude, then the date, since the later steps read what the earlier ones left
 * there. The date is shifted by checkedZoneOffset and tried by gpsDateRefusal before any part of
 * it is written, so a refused date leaves the date fields alone.
 */
#include "gps/fix_fields.h"

#include <chrono>
#include <cmath>

#include "common/numeric.h"
#include "input/fields.h"
#include "input/key_filters.h"
#include "input/live_checks.h"
#include "input/reading.h"
#include "texts/texts.h"

namespace sunrise {

namespace {

// Holds for 0 to 99 only: 7 gives "07", but 100 would give a colon as its first character.
std::string twoDigits(int value) {
  return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

// The zone number and summer time of the fields, when they pass the
// commands' checks for the fields' longitude: the hours to add to UTC.
std::optional<int> checkedZoneOffset(const FieldTexts& fields) {
  if (fields.zone.empty()) return std::nullopt;
  FieldTexts copy = fields;
  ObserverInput in;
  if (!readCorrections(copy, in)) return std::nullopt;
  readLongitude(copy, in);
  if (in.localTimeOffset > 12.0 || in.localTimeOffset < -12.0) return std::nullopt;
  // With longitudeHours at 2.0 the whole zones 0 to 4 pass: 5 - 2.0 reaches the limit of 3, and -1
  // + 2 falls below 2.0.
  if (in.zone - in.longitudeHours >= 3.0 || in.zone + 2 < in.longitudeHours) return std::nullopt;
  return static_cast<int>(in.localTimeOffset);
}

// "01.01.10000"
std::string dateText(const UtcDateTime& t) {
  return twoDigits(t.day) + "." + twoDigits(t.month) + "." + std::to_string(t.year);
}

// Moves only the date; hour, minute and second stay as in t. 31.12.2024 22:40 with 3 hours counts
// 25 hours from midnight and gives 01.01.2025; 01:00 with -3 counts -2 and gives the day before.
UtcDateTime shiftedByHours(const UtcDateTime& t, int hours) {
  using namespace std::chrono;
  const sys_days day = year_month_day{year{t.year}, month{static_cast<unsigned>(t.month)},
                                      std::chrono::day{static_cast<unsigned>(t.day)}};
  const auto moment = day + std::chrono::hours{t.hour + hours};
  const year_month_day shifted{floor<days>(moment)};
  UtcDateTime out = t;
  out.year = static_cast<int>(shifted.year());
  out.month = static_cast<int>(static_cast<unsigned>(shifted.month()));
  out.day = static_cast<int>(static_cast<unsigned>(shifted.day()));
  return out;
}

// The date fields as the messages name them.
std::string_view fieldCaption(Field field) {
  switch (field) {
    case Field::day: return text(Text::dayField);
    case Field::month: return text(Text::monthField);
    default: return text(Text::yearField);
  }
}

}  // namespace

std::optional<std::string> gpsDateRefusal(const UtcDateTime& date) {
  if (date.year < kEarliestGpsYear)
    return fill(Text::gpsDateBefore, {std::to_string(kEarliestGpsYear)});
  const std::pair<Field, int> parts[] = {{Field::day, date.day}, {Field::month, date.month}, {Field::year, date.year}};
  for (const auto& [field, value] : parts) {
    const std::string typed = std::to_string(value);
    // A text that the filter changes could not stand in the field as it is, such as the five
    // digits of 10000 in the year.
    if (filterPastedText(field, typed, 0) != typed)
      return fill(Text::gpsDateNotTyped, {typed, fieldCaption(field), std::to_string(fieldRow(field).maxLength)});
    if (const auto warning = liveCheck(field, typed)) return std::string(warning->secondLine);
  }
  const std::chrono::year_month_day day{std::chrono::year{date.year}, std::chrono::month{static_cast<unsigned>(date.month)},
                                        std::chrono::day{static_cast<unsigned>(date.day)}};
  // Parts that pass one by one may still make no date together, such as day 31 with month 4.
  if (!day.ok()) return std::string(text(Text::gpsNoSuchDate));
  return std::nullopt;
}

std::string angleText(const DegreesMinutes& a, char positive, char negative) {
  return std::to_string(a.degrees) + "°" + twoDigits(a.minutes) + "′ " + (a.negative ? negative : positive);
}

DegreesMinutes toDegreesMinutes(double decimalDegrees) {
  // Rounded to a millionth of a minute first, so that a tie written in the
  // receiver's minutes stays a tie after the division by 60.
  const double minutes = roundEven(roundEven(std::fabs(decimalDegrees) * 60.0, 6));
  DegreesMinutes out;
  // Splitting the rounded total makes the carry by itself: 55.995 gives 3359.7, rounded 3360,
  // hence 56 degrees and 0 minutes.
  out.degrees = static_cast<int>(minutes / 60.0);
  out.minutes = static_cast<int>(minutes - out.degrees * 60.0);
  // The sign is dropped when the angle rounds to zero: -0.005 is 0.3 minutes, rounded to 0, and
  // gets N or E.
  out.negative = decimalDegrees < 0.0 && minutes > 0.0;
  return out;
}

// 37.5 gives 2.5 and so zone 2, while 52.5 gives 3.5 and so zone 4.
int nauticalZone(double longitude) { return static_cast<int>(roundEven(longitude / 15.0)); }

FixFilling fillFromFix(const FieldTexts& fields, const GpsFix& fix, const FieldSet& keep) {
  FixFilling out;
  out.fields = fields;
  auto put = [&](Field field, std::string text) {
    if (keep[index(field)]) return;
    out.fields[field] = std::move(text);
    out.written[index(field)] = true;
  };

  const DegreesMinutes lat = toDegreesMinutes(fix.latitude);
  const DegreesMinutes lon = toDegreesMinutes(fix.longitude);
  put(Field::latitudeDegrees, std::to_string(lat.degrees));
  put(Field::latitudeMinutes, twoDigits(lat.minutes));
  put(Field::latitudeSide, lat.negative ? "S" : "N");
  put(Field::longitudeDegrees, std::to_string(lon.degrees));
  put(Field::longitudeMinutes, twoDigits(lon.minutes));
  put(Field::longitudeSide, lon.negative ? "W" : "E");
  // Tells the fix's own position, even where a field in keep held on to its text.
  out.status = fill(Text::gpsPosition, {angleText(lat, 'N', 'S'), angleText(lon, 'E', 'W')});

  if (out.fields.zone.empty() && !keep[index(Field::zone)]) {
    // The zone of the longitude as the fields now hold it.
    FieldTexts copy = out.fields;
    ObserverInput in;
    readLongitude(copy, in);
    put(Field::zone, std::to_string(nauticalZone(in.longitude)));
    out.zoneFromLongitude = true;
  }

  if (!fix.utc) {
    out.status += text(Text::gpsWithoutDate);
  } else {
    const UtcDateTime& t = *fix.utc;
    out.status += ", " + dateText(t) + " " + twoDigits(t.hour) + ":" + twoDigits(t.minute) + " UTC";
    UtcDateTime date = t;
    // Must come after the zone step, so that a zone just derived from the longitude also shifts
    // the date. Without an offset the UTC date stands.
    if (const auto offset = checkedZoneOffset(out.fields)) {
      date = shiftedByHours(t, *offset);
      out.dateInZoneTime = true;
    }
    if (const auto refusal = gpsDateRefusal(date)) {
      out.dateRefusal = *refusal;
      out.status += fill(Text::gpsDateNotTaken, {dateText(date), *refusal});
    } else {
      // The same unpadded texts that gpsDateRefusal has tried, "5" and not "05".
      put(Field::day, std::to_string(date.day));
      put(Field::month, std::to_string(date.month));
      put(Field::year, std::to_string(date.year));
      if (!out.dateInZoneTime) out.status += text(Text::gpsDateByUtc);
    }
  }
  if (out.zoneFromLongitude) out.status += fill(Text::gpsZoneByLongitude, {out.fields.zone});
  return out;
}

}  // namespace sunrise
