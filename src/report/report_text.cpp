/*
 * Turns the input and the computed days into the report's texts: the file name, the HTML header, a
 * table row for a day and the footer. The header leaves its table open, the rows go into it and
 * the footer closes it, so they must be written in that order. Rows are built by appending to one
 * string, which reportRow cuts into lines for callers that want them singly.
 */
#include "report/report_text.h"

#include "common/html_text.h"
#include "common/number_text.h"
#include "common/numeric.h"
#include "common/windows1251.h"
#include "input/text_number.h"
#include "solar/event_times.h"
#include "texts/texts.h"

namespace sunrise {

// The template is the Russian one whatever the language in use, so that hasReportFileNamePattern
// can recognise names by that same template. The latitude is rounded to two decimals first.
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
  // The template must hold {1}, {3} and {4} in this order, with dots between the date's numbers; a
  // change to it must keep to what is searched for here.
  const std::size_t day = pattern.find("{1}");
  // The 3 is the length of "{3}", so yearEnd is the first character after the placeholder.
  const std::size_t yearEnd = pattern.find("{3}") + 3;
  const std::string_view head = pattern.substr(0, day);
  const std::string_view afterYear = pattern.substr(yearEnd, pattern.find("{4}") - yearEnd);
  if (!name.starts_with(head)) return false;
  std::string_view rest = name.substr(head.size());
  // For a date written 7.3.2024 the turns take 7 and its dot, 3 and its dot, then 2024 with no dot
  // after it. Ranges are not checked, so 99.99.1 passes too, and what follows afterYear is not
  // looked at.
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
  // The report file is converted to Windows-1251, so a separator which that code page lacks gives
  // way to a full stop.
  return codePage.represents(userSeparator) ? std::string(userSeparator) : std::string(".");
}

std::vector<std::string> reportHeader(const ObserverInput& in, const FieldTexts& f, std::string_view sep,
                                      std::string_view site) {
  // The typed text is read as a number and written anew, so the header shows the number with the
  // report's separator and not the raw input. The sides are put in as text and therefore escaped.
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

std::string twoDigitText(double value, std::string_view sep) {
  // 7 becomes 07, while 10 stays as it is.
  return (value < 10.0 ? "0" : "") + numberText(value, sep);
}

namespace {

// The pieces of a row's text, each appended to the end of the row's.
class RowText {
 public:
  // Only a reference and a view are kept, so the string and the separator must outlive this
  // object.
  RowText(std::string& out, std::string_view sep) : out_(out), sep_(sep) {}

  RowText& operator<<(std::string_view text) {
    out_ += text;
    return *this;
  }
  RowText& operator<<(Text key) { return *this << text(key); }
  RowText& number(double value) {
    appendNumberText(out_, value, sep_);
    return *this;
  }
  RowText& twoDigits(double value) {
    // The same padding rule as twoDigitText, written straight into the row without a temporary
    // string.
    if (value < 10.0) out_ += '0';
    return number(value);
  }
  RowText& html(std::string_view text) {
    appendEscapedHtml(out_, text);
    return *this;
  }
  // Text::reportClock: the hour as the clock shows it and the minute.
  RowText& clock(const ClockTime& time) {
    // Place 1 of the template is the hour; any other place gets the minute.
    appendFilled(out_, text(Text::reportClock),
                 [&](int place) { number(place == 1 ? shownClockHour(time.hour) : time.minute); });
    return *this;
  }
  RowText& minutes(double minutes) {
    appendFilled(out_, text(Text::reportMinutes), [&](int) { number(minutes); });
    return *this;
  }
  // One twilight's cell: beginning, end and minutes, or Text::reportAllNight
  // when the Sun does not reach the twilight's altitude that night.
  RowText& twilight(double cosine, const ClockTime& begin, const ClockTime& end, double minutes) {
    // No angle has a cosine below -1, so begin, end and minutes are not used then. At exactly -1
    // the times are still shown.
    if (cosine < -1.0) return *this << "<td><h4>" << Text::reportAllNight << "</td>";
    *this << "<td><h4>";
    clock(begin) << "<br>";
    clock(end) << "<br>";
    return this->minutes(minutes) << "</td>";
  }
  RowText& lineEnd() { return *this << "\r\n"; }

 private:
  std::string& out_;
  std::string_view sep_;
};

}  // namespace

// Adds to what out already holds, so many rows can share one string. Each row ends with CR LF, as
// ReportFile::writeText expects; a polar row takes two lines and a normal one three.
void appendReportRow(std::string& out, const YearRow& row, std::string_view latitudeSide, bool southern,
                     std::string_view sep) {
  const DayResult& r = row.day;
  RowText line(out, sep);
  line << "<tr><td><h3>";
  line.twoDigits(row.rowDay) << ".";
  line.twoDigits(row.rowMonth) << ".";
  line.number(row.rowYear) << "</td><td><h3>";
  if (r.kind == DayKind::PolarNight || r.kind == DayKind::PolarDay) {
    const bool night = r.kind == DayKind::PolarNight;
    const Text words = night ? Text::polarNightWords : Text::polarDayWords;
    if (night) {
      line << Text::sunDoesNotRise << "</td><td><h3> - </td>";
    } else {
      line << " - </td><td><h3>" << Text::sunDoesNotSet << "</td>";
    }
    // The same words fill the three twilight cells, so the row has as many cells as a normal one.
    line.lineEnd() << "<td><h3>" << words << "</td><td><h3 align=center>" << words << "</td><td><h3 align=center>"
                   << words << "</td><td><h3 align=center>";
    line.number(r.declination) << "</td><td> - </td></tr>";
    line.lineEnd();
    return;
  }
  line.clock(r.sunrise) << "</td><td><h3>";
  // On the first day of a polar day the Sun rises in the small hours and
  // does not set again.
  if (sunDoesNotSet(r.setCosine)) {
    line << Text::sunDoesNotSet;
  } else {
    line.clock(r.sunset);
  }
  line << "</td>";
  line.lineEnd();
  line.twilight(r.civilCosine, r.civilBegin, r.civilEnd, r.civilShownMinutes);
  line.twilight(r.nauticalCosine, r.nauticalBegin, r.nauticalEnd, r.nauticalPartMinutes);
  line.twilight(r.astroCosine, r.astroBegin, r.astroEnd, r.astroPartMinutes);
  line.lineEnd() << "<td><h3 align=center>";
  line.number(r.declination) << "</td><td><h3 align=center>";
  // The side comes from the caller as plain text, hence the escaping.
  line.html(latitudeSide) << " ";
  line.number(shownRiseAzimuth(r.riseAzimuth, southern)) << " E</td></tr>";
  line.lineEnd();
}

std::vector<std::string> reportRow(const YearRow& row, std::string_view latitudeSide, bool southern,
                                   std::string_view sep) {
  std::string text;
  appendReportRow(text, row, latitudeSide, southern, sep);
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    // Every line of a row ends with CR LF, so the search always finds one; without it, end + 2
    // would wrap round to 1 and the loop would not finish. In "ab\r\ncd\r\n" the ends are 2 and 6,
    // and start goes 0, 4, 8, where 8 is the size and stops it.
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::vector<std::string> reportFooter() {
  // Closes the table that reportHeader opened.
  return {"</table>", std::string(text(Text::reportFooterProgram)), std::string(text(Text::reportFooterAuthor))};
}

}  // namespace sunrise
