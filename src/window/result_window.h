#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace sunrise {

// The tooltip of the durations label while it shows all three twilights,
// as the window opens with it.
inline constexpr std::string_view kThreeTwilightsTooltip =
    "Продолжительность сумерек гражданских/навигационных/астрономических в минутах";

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
  std::string label37Tooltip{kThreeTwilightsTooltip};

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
    {"Label1", &ResultWindow::Label1},
    {"Label23", &ResultWindow::Label23},
    {"Label8", &ResultWindow::Label8},
    {"Label9", &ResultWindow::Label9},
    {"Label12", &ResultWindow::Label12},
    {"Label13", &ResultWindow::Label13},
    {"Label14", &ResultWindow::Label14},
    {"Label2", &ResultWindow::Label2},
    {"Label3", &ResultWindow::Label3},
    {"Label4", &ResultWindow::Label4},
    {"Label5", &ResultWindow::Label5},
    {"Label6", &ResultWindow::Label6},
    {"Label7", &ResultWindow::Label7},
    {"Label37", &ResultWindow::Label37},
}};

struct PictureInfo {
  std::string_view name;
  bool ResultWindow::*visible;
};

inline constexpr std::array<PictureInfo, 5> kResultPictures = {{
    {"Image1", &ResultWindow::Image1},
    {"Image2", &ResultWindow::Image2},
    {"Image7", &ResultWindow::Image7},
    {"Image8", &ResultWindow::Image8},
    {"Image9", &ResultWindow::Image9},
}};

// Empties the result labels other than Label1, in the order in which the
// window clears them (a polar day, the year report, the reset key).
inline void clearResultLabels(ResultWindow& w) {
  for (std::string* label : {&w.Label23, &w.Label9, &w.Label8, &w.Label12, &w.Label13, &w.Label2,
                             &w.Label3, &w.Label4, &w.Label5, &w.Label6, &w.Label7, &w.Label14,
                             &w.Label37})
    label->clear();
}

// The reset key: the results cleared, the day banner and the year-report
// button back, the penguins left as they are.
inline void resetResults(ResultWindow& w) {
  w.Label1.clear();
  w.Image2 = false;
  w.Image1 = true;
  w.Image8 = true;
  w.Image9 = false;
  clearResultLabels(w);
}

}  // namespace sunrise
