#include "report/report_file.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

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
  if (home == nullptr || *home == '\0') return {};
  return (std::filesystem::path(home) / "Sunrise").string();
#endif
}

std::string reportFileName(const ObserverInput& in, std::string_view sep) {
  return "Восход и заход Солнца с " + numberText(in.day) + "." + numberText(in.month) + "." +
         numberText(in.year, sep) + " на широте " + numberText(roundEven(in.latitude, 2), sep) + ".html";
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
  const double azimuth = shownRiseAzimuth(r.riseAzimuth, latitudeSide);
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

std::string fileErrorReason(std::error_code error) {
  struct Reason {
    std::errc condition;
    std::string_view text;
  };
  static constexpr Reason kReasons[] = {
      {std::errc::no_space_on_device, "нет места на диске"},
      {std::errc::permission_denied, "нет доступа"},
      {std::errc::operation_not_permitted, "нет доступа"},
      {std::errc::read_only_file_system, "диск доступен только для чтения"},
      {std::errc::not_a_directory, "часть пути не является папкой"},
      {std::errc::no_such_file_or_directory, "папка не существует"},
      {std::errc::file_too_large, "превышен наибольший размер файла"},
      {std::errc::io_error, "ошибка ввода-вывода: диск неисправен или отключен"},
      {std::errc::no_such_device, "диск отключен"},
      {std::errc::is_a_directory, "на месте файла папка"},
      {std::errc::invalid_argument, "на месте файла не обычный файл"},
      {std::errc::filename_too_long, "слишком длинное имя файла"},
      {std::errc::too_many_files_open, "открыто слишком много файлов"},
      {std::errc::too_many_files_open_in_system, "открыто слишком много файлов"},
      {std::errc::no_lock_available, "файловая система не позволяет заблокировать файл"},
      {std::errc::not_enough_memory, "недостаточно памяти"},
  };
  const std::error_condition condition = error.default_error_condition();
  for (const Reason& reason : kReasons)
    if (condition == reason.condition) return std::string(reason.text);
  // Numbers that std::errc has no name for stay in the system's category.
  [[maybe_unused]] const bool errnoValue =
      condition.category() == std::generic_category() || condition.category() == std::system_category();
#ifdef EDQUOT
  if (errnoValue && condition.value() == EDQUOT) return "исчерпана дисковая квота";
#endif
#ifdef ESTALE
  if (errnoValue && condition.value() == ESTALE) return "сетевой диск больше недоступен";
#endif
  return "ошибка системы № " + std::to_string(error.value());
}

ReportFile::ReportFile(const std::string& path, const LockWaitHook& onWait) { open(path, onWait); }

void ReportFile::open(const std::string& path, const LockWaitHook& onWait) {
  for (int attempt = 1;; ++attempt) {
    file_ = openAppendFile(path, error_);
    if (!file_) return;
    if (!takeLock(onWait)) return;
    // A report that failed while this one waited may have removed the file
    // it had made; this one then makes it anew. A file system whose file
    // numbers never match is taken at its word after a while.
    if (file_->stillAtItsPath() || attempt == 100) break;
    file_.reset();
  }
  std::error_code error;
  lengthBefore_ = file_->length(error);
  if (error) {
    file_.reset();
    error_ = error;
  }
}

bool ReportFile::takeLock(const LockWaitHook& onWait) {
  for (;;) {
    std::error_code error;
    switch (file_->tryLock(error)) {
      case LockAttempt::Taken:
        return true;
      case LockAttempt::Failed:
        file_.reset();
        error_ = error;
        return false;
      case LockAttempt::Busy:
        if (onWait) onWait(waited_ ? LockWait::GoesOn : LockWait::Begins);
        waited_ = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        break;
    }
  }
}

ReportFile::~ReportFile() {
  if (!file_) return;
  if (!error_) error_ = std::make_error_code(std::errc::operation_canceled);
  putBack();
  file_.reset();
}

void ReportFile::fail(std::error_code error) {
  if (!error_) error_ = error;
}

void ReportFile::writeLine(std::string_view utf8) {
  if (!file_ || error_) return;
  pending_ += utf8;
  pending_ += "\r\n";
  if (pending_.size() >= 64 * 1024) flush();
}

void ReportFile::flush() {
  if (!file_ || error_ || pending_.empty()) return;
  const std::string bytes = codePage_.convert(pending_);
  pending_.clear();
  fail(file_->append(bytes));
}

void ReportFile::writeLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) writeLine(line);
}

void ReportFile::putBack() {
  // This report made the file if it was empty when the lock was taken and
  // no other report had come first.
  const std::error_code error =
      file_->created() && lengthBefore_ == 0 ? file_->removeName() : file_->cutBack(lengthBefore_);
  restored_ = !error;
}

bool ReportFile::close() {
  if (file_) {
    flush();
    if (!error_) fail(file_->commit());
    if (error_) putBack();
    file_.reset();
  }
  return !error_;
}

}  // namespace sunrise
