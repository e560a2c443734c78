#pragma once

#include <string>
#include <string_view>

#include "report/year_table.h"

// The year table as CSV for spreadsheets: one header line, one line a day;
// times as HH:MM, durations in minutes, decimals with a full stop. Polar
// rows and twilights that last all night leave their cells empty.
namespace sunrise {

std::string csvHeader();
std::string csvRow(const YearRow& row, bool southern);

}  // namespace sunrise
