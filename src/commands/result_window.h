#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "commands/rgb_colour.h"
#include "texts/texts.h"

namespace sunrise {

// What the main window shows of a computation: the result sentences, the
// tooltip of the durations, and the five pictures that stand for the kind of
// day. A default-constructed value is the window as it opens.
struct ResultWindow {
  std::string sunrise;        // Label1: sunrise, the polar text or a refusal
  std::string sunset;         // Label23
  std::string dayLength;      // Label8
  std::string culmination;    // Label9
  std::string declination;    // Label12: declination at sunrise
  std::string azimuth;        // Label13: azimuth of sunrise
  std::string julianDate;     // Label14: Julian date and day of the year
  std::string civilBegin;     // Label2: also the summer or winter kind
  std::string civilEnd;       // Label3
  std::string nauticalBegin;  // Label4: also nautical twilight all night
  std::string nauticalEnd;    // Label5
  std::string astroBegin;     // Label6: also astronomical twilight all night
  std::string astroEnd;       // Label7
  std::string durations;      // Label37: twilight durations in minutes
  std::string durationsTooltip = std::string(text(Text::threeTwilightsTooltip));

  bool dayBanner = true;           // Image1
  bool nightBanner = false;        // Image2
  bool penguins = false;           // Image7: a summer or winter kind
  bool yearReportButton = true;    // Image8
  bool yearReportStandBy = false;  // Image9: stands in for Image8 where no report is offered

  bool operator==(const ResultWindow&) const = default;
};

// The result labels, in the window's reading order: the left column from
// the top, then the right one.
enum class ResultLabel : std::uint8_t {
  sunrise, sunset, dayLength, culmination, declination, azimuth, julianDate,
  civilBegin, civilEnd, nauticalBegin, nauticalEnd, astroBegin, astroEnd, durations,
};

inline constexpr std::size_t kResultLabelCount = 14;

struct ResultLabelRow {
  ResultLabel label;
  std::string_view control;
  std::string ResultWindow::*text;
  int left;  // twips
  int top;
  RgbColour colour;
  Text tooltip;  // fixed (Text::none: none); the durations' own follows the result
};

inline constexpr RgbColour kSunColour{0, 0, 192};
inline constexpr RgbColour kDayColour{0, 0, 128};
inline constexpr RgbColour kTwilightColour{64, 0, 0};

// Indexed by ResultLabel.
inline constexpr std::array<ResultLabelRow, kResultLabelCount> kResultLabels = {{
    {ResultLabel::sunrise, "Label1", &ResultWindow::sunrise, 720, 3000, kSunColour, Text::none},
    {ResultLabel::sunset, "Label23", &ResultWindow::sunset, 720, 3330, kSunColour, Text::none},
    {ResultLabel::dayLength, "Label8", &ResultWindow::dayLength, 720, 3675, kDayColour, Text::none},
    {ResultLabel::culmination, "Label9", &ResultWindow::culmination, 720, 4005, kDayColour, Text::none},
    {ResultLabel::declination, "Label12", &ResultWindow::declination, 720, 4350, kDayColour, Text::declinationTooltip},
    {ResultLabel::azimuth, "Label13", &ResultWindow::azimuth, 720, 4680, kDayColour, Text::none},
    {ResultLabel::julianDate, "Label14", &ResultWindow::julianDate, 720, 5025, kDayColour, Text::julianDateTooltip},
    {ResultLabel::civilBegin, "Label2", &ResultWindow::civilBegin, 5640, 3000, kTwilightColour, Text::none},
    {ResultLabel::civilEnd, "Label3", &ResultWindow::civilEnd, 5640, 3330, kTwilightColour, Text::none},
    {ResultLabel::nauticalBegin, "Label4", &ResultWindow::nauticalBegin, 5640, 3675, kTwilightColour, Text::none},
    {ResultLabel::nauticalEnd, "Label5", &ResultWindow::nauticalEnd, 5640, 4005, kTwilightColour, Text::none},
    {ResultLabel::astroBegin, "Label6", &ResultWindow::astroBegin, 5640, 4350, kTwilightColour, Text::none},
    {ResultLabel::astroEnd, "Label7", &ResultWindow::astroEnd, 5640, 4680, kTwilightColour, Text::none},
    {ResultLabel::durations, "Label37", &ResultWindow::durations, 5640, 5025, kTwilightColour, Text::none},
}};

// The five pictures of the result, by their controls, and where the result
// says whether each shows.
struct ResultPictureRow {
  std::string_view control;
  bool ResultWindow::*visible;
};

inline constexpr std::array<ResultPictureRow, 5> kResultPictures = {{
    {"Image1", &ResultWindow::dayBanner},
    {"Image2", &ResultWindow::nightBanner},
    {"Image7", &ResultWindow::penguins},
    {"Image8", &ResultWindow::yearReportButton},
    {"Image9", &ResultWindow::yearReportStandBy},
}};

constexpr const ResultLabelRow& resultLabelRow(ResultLabel label) {
  return kResultLabels[static_cast<std::size_t>(label)];
}

// Empties the result labels other than the first, in the order in which
// the window clears them (a polar day, the year report, the reset key).
inline void clearResultLabels(ResultWindow& w) {
  for (std::string* label : {&w.sunset, &w.culmination, &w.dayLength, &w.declination, &w.azimuth, &w.civilBegin,
                             &w.civilEnd, &w.nauticalBegin, &w.nauticalEnd, &w.astroBegin, &w.astroEnd,
                             &w.julianDate, &w.durations})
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
