#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace sunrise {

// What the main window shows of a computation: the result labels by control
// name, the tooltip of Label37 and the five pictures that stand for the kind
// of day. A default-constructed value is the window as it opens.
struct ResultWindow {
  std::string Label1;   // sunrise, the polar text or a refusal
  std::string Label23;  // sunset
  std::string Label8;   // length of the day
  std::string Label9;   // culmination
  std::string Label12;  // declination at sunrise
  std::string Label13;  // azimuth of sunrise
  std::string Label14;  // Julian date and day of the year
  std::string Label2;   // civil twilight begins, or the summer or winter kind
  std::string Label3;   // civil twilight ends
  std::string Label4;   // nautical twilight begins, or all night
  std::string Label5;   // nautical twilight ends
  std::string Label6;   // astronomical twilight begins, or all night
  std::string Label7;   // astronomical twilight ends
  std::string Label37;  // twilight durations in minutes
  std::string label37Tooltip =
      "Продолжительность сумерек гражданских/навигационных/астрономических в минутах";

  bool Image1 = true;   // day banner
  bool Image2 = false;  // night banner
  bool Image7 = false;  // penguins: a summer or winter kind
  bool Image8 = true;   // year-report button
  bool Image9 = false;  // its stand-by twin

  bool operator==(const ResultWindow&) const = default;
};

struct LabelInfo {
  std::string_view name;
  std::string ResultWindow::*text;
};

// The result labels in the window's reading order.
inline constexpr std::array<LabelInfo, 14> kResultLabels = {{
    {"Label1", &ResultWindow::sunrise},
    {"Label23", &ResultWindow::sunset},
    {"Label8", &ResultWindow::dayLength},
    {"Label9", &ResultWindow::culmination},
    {"Label12", &ResultWindow::declination},
    {"Label13", &ResultWindow::azimuth},
    {"Label14", &ResultWindow::julianDate},
    {"Label2", &ResultWindow::civilBegin},
    {"Label3", &ResultWindow::civilEnd},
    {"Label4", &ResultWindow::nauticalBegin},
    {"Label5", &ResultWindow::nauticalEnd},
    {"Label6", &ResultWindow::astroBegin},
    {"Label7", &ResultWindow::astroEnd},
    {"Label37", &ResultWindow::durations},
}};

struct PictureInfo {
  std::string_view name;
  bool ResultWindow::*visible;
};

inline constexpr std::array<PictureInfo, 5> kResultPictures = {{
    {"Image1", &ResultWindow::dayBanner},
    {"Image2", &ResultWindow::nightBanner},
    {"Image7", &ResultWindow::penguins},
    {"Image8", &ResultWindow::yearReportButton},
    {"Image9", &ResultWindow::yearReportStandBy},
}};

// Empties the result labels other than Label1, in the order in which the
// window clears them (a polar day, the year report, the reset key).
inline void clearResultLabels(ResultWindow& w) {
  for (std::string* label : {&w.sunset, &w.culmination, &w.dayLength, &w.declination, &w.azimuth, &w.civilBegin,
                             &w.civilEnd, &w.nauticalBegin, &w.nauticalEnd, &w.astroBegin, &w.astroEnd, &w.julianDate,
                             &w.durations})
    label->clear();
}

// The reset key: the results cleared, the day banner and the year-report
// button back, the penguins left as they are.
inline void resetResults(ResultWindow& w) {
  w.sunrise.clear();
  w.nightBanner = false;
  w.dayBanner = true;
  w.yearReportButton = true;
  w.yearReportStandBy = false;
  clearResultLabels(w);
}

}  // namespace sunrise
