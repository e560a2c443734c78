#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "input/field_texts.h"
#include "report/year_table.h"
#include "solar/observer_input.h"

// The text of the year report: its file name and the lines of its HTML
// document, in UTF-8.
namespace sunrise {

// The report's name ("... 5.3.2016 ... 59,93.html", Text::reportFileName): the entered date
// and the latitude rounded to two decimals, with the user's separator. The
// name is the same whatever language the report is written in.
std::string reportFileName(const ObserverInput& input, std::string_view decimalSeparator);

// True when the name begins as reportFileName's do: its words, the date's
// three numbers and the words after them. The report folder's sweep knows
// the report's files, their journals and the chart's by it.
bool hasReportFileNamePattern(std::string_view name);

// The decimal separator the report is written with: the user's, or a full
// stop when Windows-1251, the report's code page, has no code for it.
std::string reportDecimalSeparator(std::string_view userSeparator);

// The lines of the report, in UTF-8 and without line ends (a line that
// carries an extra empty line holds its CR LF). site is the address in
// front of "/favicon.ico"; when it is empty the header links no icon.
std::vector<std::string> reportHeader(const ObserverInput& input, const FieldTexts& fields,
                                      std::string_view decimalSeparator, std::string_view site);
std::vector<std::string> reportRow(const YearRow& row, std::string_view latitudeSide, bool southern,
                                   std::string_view decimalSeparator);
// The row's lines appended to out, each with its CR LF: the row's text
// built in one buffer, as the report writes it.
void appendReportRow(std::string& out, const YearRow& row, std::string_view latitudeSide, bool southern,
                     std::string_view decimalSeparator);
std::vector<std::string> reportFooter();

// A day or month of a row's date with two digits ("05", "15").
std::string twoDigitText(double value, std::string_view decimalSeparator);

}  // namespace sunrise
