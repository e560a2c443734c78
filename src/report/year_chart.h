#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "input/field_texts.h"
#include "report/year_table.h"
#include "solar/observer_input.h"
#include "texts/texts.h"

// The chart of the year: the year table's rows drawn as one picture, an
// SVG in UTF-8. Across, the days from the entered date; up, the hours of
// zone time from 0 at the bottom to 24 at the top. Each day is a column of
// bands (night, astronomical, nautical and civil twilight, day) bounded by
// the row's own times; the sunrise and sunset lines join the days' points;
// polar night and polar day fill their columns; a dashed line marks each
// day the clock is switched. Every band has a pattern besides its colour,
// so that the chart reads in black and white.
namespace sunrise {

// The drawing's measures, in SVG pixels: the plot's frame, where the hours
// and days are drawn.
struct ChartFrame {
  double left = 0.0;
  double top = 0.0;
  double width = 0.0;
  double height = 0.0;
};
inline constexpr ChartFrame kChartPlot{80.0, 90.0, 732.0, 480.0};

// The chart's file name: the report's (Text::reportFileName for 1.1.2024 at
// 55,75) with ".svg".
std::string yearChartFileName(const ObserverInput& input, std::string_view decimalSeparator);

// The whole SVG document for the rows of the accepted input. fields are the
// texts after the checks' fillings (the place in the title is read from
// them, as the report's header does); summerChoice names how the rows keep
// summer time. Any rows give a well-formed document, none too.
std::string yearChartSvg(const ObserverInput& input, const FieldTexts& fields, const std::vector<YearRow>& rows,
                         std::string_view decimalSeparator, std::string_view summerChoice = text(Text::summerByRule));

// Text for XML character data and quoted attributes: &, <, >, " and '
// escaped, and every byte that is not well-formed UTF-8 or a character XML
// does not allow replaced with U+FFFD.
std::string xmlText(std::string_view text);

}  // namespace sunrise
