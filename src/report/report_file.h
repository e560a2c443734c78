#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/windows1251.h"
#include "input/field_texts.h"
#include "input/observer_input.h"
#include "report/year_table.h"

// The year report file: an HTML table in Windows-1251 with CR LF line ends,
// appended to the file named after the start date and the latitude.
namespace sunrise {

// True when the folder exists and can be listed.
bool nasDirExists(const std::string& strPathName);

// The folder the report goes to: C:\Sunrise\ on Windows, the folder
// Sunrise in the user's home folder elsewhere.
std::string defaultReportFolder();

// "Восход и заход Солнца с 5.3.2016 на широте 59,93.html": the entered date
// and the latitude rounded to two decimals, with the user's separator.
std::string reportFileName(const ObserverInput& input, std::string_view decimalSeparator);

// The lines of the report, in UTF-8 and without line ends (a line that
// carries an extra empty line holds its CR LF). site is the address in
// front of "/favicon.ico"; when it is empty the header links no icon.
std::vector<std::string> reportHeader(const ObserverInput& input, const FieldTexts& fields,
                                      std::string_view decimalSeparator, std::string_view site);
std::vector<std::string> reportRow(const YearRow& row, std::string_view latitudeSide,
                                   std::string_view decimalSeparator);
std::vector<std::string> reportFooter();

// A day or month of a row's date with two digits ("05", "15").
std::string twoDigitText(double value, std::string_view decimalSeparator);

// Text for HTML: &, <, >, " and ' escaped.
std::string escapeHtml(std::string_view text);

// The report file, opened for appending. Each line is ended with CR LF and
// the text converted to Windows-1251; lines are gathered and written in
// large pieces. Any failure (opening, writing, closing) is remembered;
// nothing already in the file is touched.
class ReportFile {
 public:
  explicit ReportFile(const std::string& path);
  ~ReportFile();
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;

  void writeLine(std::string_view utf8);
  void writeLines(const std::vector<std::string>& lines);
  // Closes the file; true when every line reached it.
  bool close();

 private:
  void flush();

  std::FILE* file_ = nullptr;
  bool failed_ = false;
  Windows1251 codePage_;
  std::string pending_;  // UTF-8 lines not yet written
};

}  // namespace sunrise
