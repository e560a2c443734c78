/*
 * Builds the CSV form of the year table: one header line and one row for a day, returned without
 * line ends. A row goes from left to right in the header's column order, so both change together;
 * polar days leave early with empty cells.
 */
#include "report/report_csv.h"

#include "common/number_text.h"
#include "report/report_text.h"
#include "solar/event_times.h"

namespace sunrise {

namespace {

std::string twoDigits(double value) { return twoDigitText(value, "."); }

std::string clock(const ClockTime& time) { return twoDigits(shownClockHour(time.hour)) + ":" + twoDigits(time.minute); }

void addTwilight(std::string& line, double cosine, const ClockTime& begin, const ClockTime& end, double minutes) {
  if (cosine < -1.0) {
    // Three commas stand for begin, end and minutes left empty, so later cells keep their columns.
    line += ",,,";
    return;
  }
  line += "," + clock(begin) + "," + clock(end) + "," + numberText(minutes, ".");
}

}  // namespace

std::string csvHeader() {
  return "date,kind,sunrise,sunset,civil_begin,civil_end,civil_minutes,nautical_begin,nautical_end,"
         "nautical_minutes,astronomical_begin,astronomical_end,astronomical_minutes,declination,azimuth";
}

std::string csvRow(const YearRow& row, bool southern) {
  const DayResult& r = row.day;
  std::string line = twoDigits(row.rowDay) + "." + twoDigits(row.rowMonth) + "." + numberText(row.rowYear, ".") +
                     "," + std::string(dayKindName(r.kind));
  // The commas must skip the eleven cells from sunrise to astronomical_minutes; the last one
  // leaves azimuth empty.
  if (r.kind != DayKind::Normal) return line + ",,,,,,,,,,,," + numberText(r.declination, ".") + ",";
  // Sunset alone may be empty here.
  line += "," + clock(r.sunrise) + "," + (sunDoesNotSet(r.setCosine) ? std::string() : clock(r.sunset));
  addTwilight(line, r.civilCosine, r.civilBegin, r.civilEnd, r.civilShownMinutes);
  addTwilight(line, r.nauticalCosine, r.nauticalBegin, r.nauticalEnd, r.nauticalPartMinutes);
  addTwilight(line, r.astroCosine, r.astroBegin, r.astroEnd, r.astroPartMinutes);
  const double azimuth = shownRiseAzimuth(r.riseAzimuth, southern);
  line += "," + numberText(r.declination, ".") + "," + numberText(azimuth, ".");
  return line;
}

}  // namespace sunrise
