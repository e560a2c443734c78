#include "report/report_text.h"

#include "common/html_text.h"
#include "common/number_text.h"
#include "common/numeric.h"
#include "common/windows1251.h"
#include "input/text_number.h"
#include "solar/event_times.h"
#include "texts/texts.h"

namespace sunrise {

std::string reportFileName(const ObserverInput& in, std::string_view sep) {
  return fill(text(Text::reportFileName, Language::russian),
              {numberText(in.day), numberText(in.month), numberText(in.year, sep),
               numberText(roundEven(in.latitude, 2), sep)});
}

namespace {

// The digits at the start of the text, taken off it; false when there are none.
bool takeDigits(std::string_view& rest) {
  std::size_t n = 0;
  while (n < rest.size() && rest[n] >= '0' && rest[n] <= '9') ++n;
  rest.remove_prefix(n);
  return n > 0;
}

}  // namespace

bool hasReportFileNamePattern(std::string_view name) {
  // The template's words before the date, the date's three numbers, and
  // the words that follow the year.
  const std::string_view pattern = text(Text::reportFileName, Language::russian);
  const std::size_t day = pattern.find("{1}");
  const std::size_t yearEnd = pattern.find("{3}") + 3;
  const std::string_view head = pattern.substr(0, day);
  const std::string_view afterYear = pattern.substr(yearEnd, pattern.find("{4}") - yearEnd);
  if (!name.starts_with(head)) return false;
  std::string_view rest = name.substr(head.size());
  for (int part = 0; part < 3; ++part) {
    if (!takeDigits(rest)) return false;
    if (part < 2) {
      if (!rest.starts_with('.')) return false;
      rest.remove_prefix(1);
    }
  }
  return rest.starts_with(afterYear);
}

std::string reportDecimalSeparator(std::string_view userSeparator) {
  Windows1251 codePage;
  return codePage.represents(userSeparator) ? std::string(userSeparator) : std::string(".");
}

std::vector<std::string> reportHeader(const ObserverInput& in, const FieldTexts& f, std::string_view sep,
                                      std::string_view site) {
  const auto value = [&](const std::string& text) { return numberText(leadingValue(text), sep); };
  // Without a site address there is no icon to link.
  const std::string icon =
      site.empty() ? "" : "<LINK REL='SHORTCUT ICON' HREF='" + std::string(site) + "/favicon.ico'>";
  return {
      fill(Text::reportHead, {icon}),
      fill(Text::reportPeriod, {numberText(in.day), numberText(in.month), numberText(in.year, sep)}),
      fill(Text::reportLatitude, {value(f.latitudeDegrees), value(f.latitudeMinutes), escapeHtml(f.latitudeSide)}),
      fill(Text::reportLongitude, {value(f.longitudeDegrees), value(f.longitudeMinutes), escapeHtml(f.longitudeSide)}),
      "</font></h3><br><br>\r\n",
      "<table align=center border=1 width=96% bordercolor=navy cellpadding=10 cellspacing=0><tr><td width=12%>",
      std::string(text(Text::reportDateColumn)),
      "</td><td width=12%>",
      std::string(text(Text::reportSunriseColumn)),
      "</td><td width=12%>",
      std::string(text(Text::reportSunsetColumn)),
      std::string(text(Text::reportTwilightColumns)),
      std::string(text(Text::reportLastColumns)),
  };
}

namespace {

std::string timeText(const ClockTime& time, std::string_view sep) {
  return fill(Text::reportClock, {numberText(shownClockHour(time.hour), sep), numberText(time.minute, sep)});
}

std::string minutesText(double minutes, std::string_view sep) { return fill(Text::reportMinutes, {numberText(minutes, sep)}); }

// One twilight's cell: beginning, end and minutes, or Text::reportAllNight when the
// Sun does not reach the twilight's altitude that night.
std::string twilightCell(double cosine, const ClockTime& begin, const ClockTime& end, double minutes,
                         std::string_view sep) {
  if (cosine < -1.0) return "<td><h4>" + std::string(text(Text::reportAllNight)) + "</td>";
  return "<td><h4>" + timeText(begin, sep) + "<br>" + timeText(end, sep) + "<br>" + minutesText(minutes, sep) +
         "</td>";
}

}  // namespace

std::string twoDigitText(double value, std::string_view sep) {
  return (value < 10.0 ? "0" : "") + numberText(value, sep);
}

std::vector<std::string> reportRow(const YearRow& row, std::string_view latitudeSide, bool southern,
                                   std::string_view sep) {
  const DayResult& r = row.day;
  const std::string date =
      twoDigitText(row.rowDay, sep) + "." + twoDigitText(row.rowMonth, sep) + "." + numberText(row.rowYear, sep);
  if (r.kind == DayKind::PolarNight) {
    const std::string night(text(Text::polarNightWords));
    return {"<tr><td><h3>" + date + "</td><td><h3>" + std::string(text(Text::sunDoesNotRise)) + "</td><td><h3> - " +
                "</td>",
            "<td><h3>" + night + "</td><td><h3 align=center>" + night + "</td><td><h3 align=center>" + night +
                "</td><td><h3 align=center>" +
                numberText(r.declination, sep) + "</td><td> - </td></tr>"};
  }
  if (r.kind == DayKind::PolarDay) {
    const std::string day(text(Text::polarDayWords));
    return {"<tr><td><h3>" + date + "</td><td><h3> - " + "</td><td><h3>" + std::string(text(Text::sunDoesNotSet)) +
                "</td>",
            "<td><h3>" + day + "</td><td><h3 align=center>" + day + "</td><td><h3 align=center>" + day +
                "</td><td><h3 align=center>" +
                numberText(r.declination, sep) + "</td><td> - </td></tr>"};
  }
  const double azimuth = shownRiseAzimuth(r.riseAzimuth, southern);
  // On the first day of a polar day the Sun rises in the small hours and
  // does not set again.
  const std::string sunset = sunDoesNotSet(r.setCosine) ? std::string(text(Text::sunDoesNotSet)) : timeText(r.sunset, sep);
  return {
      "<tr><td><h3>" + date + "</td><td><h3>" + timeText(r.sunrise, sep) + "</td><td><h3>" + sunset + "</td>",
      twilightCell(r.civilCosine, r.civilBegin, r.civilEnd, r.civilShownMinutes, sep) +
          twilightCell(r.nauticalCosine, r.nauticalBegin, r.nauticalEnd, r.nauticalPartMinutes, sep) +
          twilightCell(r.astroCosine, r.astroBegin, r.astroEnd, r.astroPartMinutes, sep),
      "<td><h3 align=center>" + numberText(r.declination, sep) + "</td><td><h3 align=center>" +
          escapeHtml(latitudeSide) + " " + numberText(azimuth, sep) + " E" + "</td></tr>",
  };
}

std::vector<std::string> reportFooter() {
  return {"</table>", std::string(text(Text::reportFooterProgram)), std::string(text(Text::reportFooterAuthor))};
}

}  // namespace sunrise
