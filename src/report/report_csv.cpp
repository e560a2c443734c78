/*
 * Builds the year table's CSV text: csvHeader names fifteen columns and csvRow fills them in the
 * same order for one day, with addTwilight writing three cells per twilight. No line end is added,
 * so the caller supplies it. Decimals take a full stop whatever separator the HTML report uses,
 * since a decimal comma would split a cell in two.
 */
#include "report/report_csv.h"

#include "common/number_text.h"
#include "report/report_text.h"
#include "solar/event_times.h"

namespace sunrise {

namespace {

std::string twoDigits(double value) { return twoDigitText(value, "."); }

std::string clock(double hour, double minute) { return twoDigits(shownClockHour(hour)) + ":" + twoDigits(minute); }

void addTwilight(std::string& line, double cosine, double beginHour, double beginMinute, double endHour,
                 double endMinute, double minutes) {
  // No angle has a cosine below -1, so there is no begin or end to show; the three commas keep the
  // later columns in place.
  if (cosine < -1.0) {
    line += ",,,";
    return;
  }
  line += "," + clock(beginHour, beginMinute) + "," + clock(endHour, endMinute) + "," + numberText(minutes, ".");
}

}  // namespace

std::string csvHeader() {
  return "date,kind,sunrise,sunset,civil_begin,civil_end,civil_minutes,nautical_begin,nautical_end,"
         "nautical_minutes,astronomical_begin,astronomical_end,astronomical_minutes,declination,azimuth";
}

std::string csvRow(const YearRow& row, std::string_view latitudeSide) {
  const DayResult& r = row.day;
  std::string line = twoDigits(row.rowDay) + "." + twoDigits(row.rowMonth) + "." + numberText(row.rowYear, ".") +
                     "," + std::string(dayKindName(r.kind));
  // The eleven cells from sunrise to astronomical_minutes stay empty, so the declination still
  // lands in its own column; the last comma leaves the azimuth empty.
  if (r.kind != DayKind::Normal) return line + ",,,,,,,,,,,," + numberText(r.declination, ".") + ",";
  line += "," + clock(r.sunriseHour, r.sunriseMinute) + "," + clock(r.sunsetHour, r.sunsetMinute);
  addTwilight(line, r.civilCosine, r.civilBeginHour, r.civilBeginMinute, r.civilEndHour, r.civilEndMinute,
              r.civilShownMinutes);
  addTwilight(line, r.nauticalCosine, r.nauticalBeginHour, r.nauticalBeginMinute, r.nauticalEndHour,
              r.nauticalEndMinute, r.nauticalPartMinutes);
  addTwilight(line, r.astroCosine, r.astroBeginHour, r.astroBeginMinute, r.astroEndHour, r.astroEndMinute,
              r.astroPartMinutes);
  const double azimuth = shownRiseAzimuth(r.riseAzimuth, latitudeSide);
  line += "," + numberText(r.declination, ".") + "," + numberText(azimuth, ".");
  return line;
}

}  // namespace sunrise
