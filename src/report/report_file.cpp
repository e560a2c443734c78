#include "report/report_file.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/number_text.h"
#include "common/numeric.h"
#include "common/utf8_path.h"
#include "solar/event_times.h"
#include "input/text_number.h"

namespace sunrise {

bool nasDirExists(const std::string& strPathName) {
  std::error_code error;
  std::filesystem::directory_iterator entries(pathFromUtf8(strPathName), error);
  return !error;
}

std::string defaultReportFolder() {
#ifdef _WIN32
  return "C:\\Sunrise\\";
#else
  const char* home = std::getenv("HOME");
  std::filesystem::path folder = home != nullptr && *home != '\0' ? home : ".";
  return (folder / "Sunrise").string();
#endif
}

std::string reportFileName(const ObserverInput& in, std::string_view sep) {
  return "Восход и заход Солнца с " + numberText(in.day) + "." + numberText(in.month) + "." +
         numberText(in.year, sep) + " на широте " + numberText(roundEven(in.latitude, 2), sep) + ".html";
}

std::string escapeHtml(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::vector<std::string> reportHeader(const ObserverInput& in, const FieldTexts& f, std::string_view sep,
                                      std::string_view site) {
  const auto value = [&](const std::string& text) { return numberText(leadingValue(text), sep); };
  return {
      "<html><head><title>Морской интернет-клуб Фальмар</title><LINK REL='SHORTCUT ICON' HREF='" +
          std::string(site) +
          "/favicon.ico'></head><body><h2 align=center><font color=blue><i>Расчет восхода и захода "
          "Солнца</i></font></h2>",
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


std::string timeText(double hour, double minute, std::string_view sep) {
  return numberText(shownClockHour(hour), sep) + " ч " + numberText(minute, sep) + " м ";
}

std::string minutesText(double minutes, std::string_view sep) { return numberText(minutes, sep) + " м "; }

// One twilight's cell: beginning, end and minutes, or "всю ночь" when the
// Sun does not reach the twilight's altitude that night.
std::string twilightCell(double cosine, double beginHour, double beginMinute, double endHour, double endMinute,
                         double minutes, std::string_view sep) {
  if (cosine < -1.0) return "<td><h4>всю ночь</td>";
  return "<td><h4>" + timeText(beginHour, beginMinute, sep) + "<br>" + timeText(endHour, endMinute, sep) + "<br>" +
         minutesText(minutes, sep) + "</td>";
}

}  // namespace

std::string twoDigitText(double value, std::string_view sep) {
  return (value < 10.0 ? "0" : "") + numberText(value, sep);
}

std::vector<std::string> reportRow(const YearRow& row, std::string_view latitudeSide, std::string_view sep) {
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
    return {"<tr><td><h3>" + date + "</td><td><h3> - " + "</td><td><h3>Солнце не заходит" + "</td>",
            "<td><h3>Полярный день" + std::string("</td><td><h3 align=center>Полярный день") +
                "</td><td><h3 align=center>Полярный день" + "</td><td><h3 align=center>" +
                numberText(r.declination, sep) + "</td><td> - </td></tr>"};
  }
  const double azimuth = latitudeSide == "S" ? roundEven(180.0 - r.riseAzimuth, 2) : r.riseAzimuth;
  return {
      "<tr><td><h3>" + date + "</td><td><h3>" + timeText(r.sunriseHour, r.sunriseMinute, sep) + "</td><td><h3>" +
          timeText(r.sunsetHour, r.sunsetMinute, sep) + "</td>",
      twilightCell(r.civilCosine, r.civilBeginHour, r.civilBeginMinute, r.civilEndHour, r.civilEndMinute,
                   r.civilShownMinutes, sep) +
          twilightCell(r.nauticalCosine, r.nauticalBeginHour, r.nauticalBeginMinute, r.nauticalEndHour,
                       r.nauticalEndMinute, r.nauticalPartMinutes, sep) +
          twilightCell(r.astroCosine, r.astroBeginHour, r.astroBeginMinute, r.astroEndHour, r.astroEndMinute,
                       r.astroPartMinutes, sep),
      "<td><h3 align=center>" + numberText(r.declination, sep) + "</td><td><h3 align=center>" +
          escapeHtml(latitudeSide) + " " + numberText(azimuth, sep) + " E" + "</td></tr>",
  };
}

std::vector<std::string> reportFooter() {
  return {"</table>", "\r\n<br><br><h3><font color=navy>Программа ''Расчет восхода и захода Солнца''</font>",
          "<br><font color=maroon>Автор Тальвеш</font></h3></body></html>"};
}

ReportFile::ReportFile(const std::string& path) : file_(openFile(path, "ab")) { failed_ = file_ == nullptr; }

ReportFile::~ReportFile() { close(); }

void ReportFile::writeLine(std::string_view utf8) {
  if (file_ == nullptr) return;
  pending_ += utf8;
  pending_ += "\r\n";
  if (pending_.size() >= 64 * 1024) flush();
}

void ReportFile::flush() {
  if (file_ == nullptr || pending_.empty()) return;
  const std::string bytes = codePage_.convert(pending_);
  pending_.clear();
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
}

void ReportFile::writeLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) writeLine(line);
}

bool ReportFile::close() {
  if (file_ != nullptr) {
    flush();
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
  }
  return !failed_;
}

}  // namespace sunrise
