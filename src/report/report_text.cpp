#include "report/report_text.h"

#include "common/html_text.h"
#include "common/number_text.h"
#include "common/numeric.h"
#include "common/windows1251.h"
#include "input/text_number.h"
#include "solar/event_times.h"

namespace sunrise {

std::string reportFileName(const ObserverInput& in, std::string_view sep) {
  return "Восход и заход Солнца с " + numberText(in.day) + "." + numberText(in.month) + "." +
         numberText(in.year, sep) + " на широте " + numberText(roundEven(in.latitude, 2), sep) + ".html";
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
      "<html><head><title>Морской интернет-клуб Фальмар</title>" + icon +
          "</head><body><h2 align=center><font color=blue><i>Расчет восхода и захода Солнца</i></font></h2>",
      "<br><h3 align=center><font color=navy>на период с " + numberText(in.day) + "." + numberText(in.month) + "." +
          numberText(in.year, sep) + " до конца года",
      "<br><br>Широта " + value(f.latitudeDegrees) + " град. " + value(f.latitudeMinutes) + " мин. " + " " + escapeHtml(f.latitudeSide),
      "<br>Долгота " + value(f.longitudeDegrees) + " град. " + value(f.longitudeMinutes) + " мин. " + " " + escapeHtml(f.longitudeSide),
      "</font></h3><br><br>\r\n",
      "<table align=center border=1 width=96% bordercolor=navy cellpadding=10 cellspacing=0><tr><td width=12%>",
      "<h3 align=center>Дата",
      "</td><td width=12%>",
      "<h3 align=center>Восход",
      "</td><td width=12%>",
      "<h3 align=center>Заход",
      "</td><td><h3 align=center>Гражданские <br>сумерки </h3><br><h4 align=center>начало/конец/длит.</td><td><h3 "
      "align=center>Навигационные <br>сумерки </h3><br><h4 align=center>начало/конец/длит.</td><td><h3 "
      "align=center>Астрономические <br>сумерки </h3><br><h4 align=center>начало/конец/длит.</td>",
      "<td width=12%><h3 align=center>Склонение <br>на t<sub>восх</sub></td><td width=12%><h3 align=center>Азимут "
      "восхода</td></tr>",
  };
}

namespace {

std::string timeText(const ClockTime& time, std::string_view sep) {
  return numberText(shownClockHour(time.hour), sep) + " ч " + numberText(time.minute, sep) + " м ";
}

std::string minutesText(double minutes, std::string_view sep) { return numberText(minutes, sep) + " м "; }

// One twilight's cell: beginning, end and minutes, or "всю ночь" when the
// Sun does not reach the twilight's altitude that night.
std::string twilightCell(double cosine, const ClockTime& begin, const ClockTime& end, double minutes,
                         std::string_view sep) {
  if (cosine < -1.0) return "<td><h4>всю ночь</td>";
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
    return {"<tr><td><h3>" + date + "</td><td><h3>Солнце не восходит" + "</td><td><h3> - " + "</td>",
            "<td><h3>Полярная ночь" + std::string("</td><td><h3 align=center>Полярная ночь") +
                "</td><td><h3 align=center>Полярная ночь" + "</td><td><h3 align=center>" +
                numberText(r.declination, sep) + "</td><td> - </td></tr>"};
  }
  if (r.kind == DayKind::PolarDay) {
    return {"<tr><td><h3>" + date + "</td><td><h3> - " + "</td><td><h3>" + std::string(kSunDoesNotSetText) + "</td>",
            "<td><h3>Полярный день" + std::string("</td><td><h3 align=center>Полярный день") +
                "</td><td><h3 align=center>Полярный день" + "</td><td><h3 align=center>" +
                numberText(r.declination, sep) + "</td><td> - </td></tr>"};
  }
  const double azimuth = shownRiseAzimuth(r.riseAzimuth, southern);
  // On the first day of a polar day the Sun rises in the small hours and
  // does not set again.
  const std::string sunset = sunDoesNotSet(r.setCosine) ? std::string(kSunDoesNotSetText) : timeText(r.sunset, sep);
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
  return {"</table>", "\r\n<br><br><h3><font color=navy>Программа ''Расчет восхода и захода Солнца''</font>",
          "<br><font color=maroon>Автор Тальвеш</font></h3></body></html>"};
}

}  // namespace sunrise
