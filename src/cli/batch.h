#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_run.h"

// Many field sets in one run: one a line, read as a stream, computed side
// by side and written in the order they came.
namespace sunrise {

// A line longer than this many bytes is refused without being read.
inline constexpr std::size_t kBatchLineLimit = 64 * 1024;

// The most lines computed at once.
inline constexpr unsigned kMostBatchJobs = 256;

struct BatchRequest {
  // The options beside --batch: the decimal separator, the field texts
  // every line starts from (a line's own texts replace them), a year report
  // or chart instead of Compute, the summer-time choice.
  CliRequest base;
  bool csv = false;     // a CSV row a line instead of a JSON object
  bool strict = false;  // a field's warning refuses its line
  unsigned jobs = 1;    // lines computed at once (reports and charts: one)
};

// A field set read from one line, or why the line could not be taken.
struct BatchLine {
  std::size_t number = 0;           // 1 for the file's first line
  std::size_t bytes = 0;            // the line's length as read
  FieldTexts fields;                // the texts after the fields' key filters
  std::vector<std::string> warnings;  // the fields' warnings, as the option's would read
  std::optional<std::string> field;   // the field at fault, by its name in the line ("day")
  std::optional<std::string> error;   // why the line is not computed
};

// A line as read, before its fields are taken from it.
struct BatchText {
  std::size_t number = 0;  // 1 for the file's first line
  std::string text;        // without its line end; cut short when too long
  bool tooLong = false;    // longer than kBatchLineLimit
};

// Reads the lines of in one at a time: JSON objects whose members are the
// field options' names without their dashes ("day", "lat-deg") with string
// values, or, when the first line that is not empty does not start with
// "{", CSV whose first line names the columns by the same names. Every line
// after a CSV header, and every JSON line, empty ones too, is one field set.
class BatchReader {
 public:
  BatchReader(std::istream& in, FieldTexts defaults, bool strict);

  // The next line's field set; none at the end of the input.
  std::optional<BatchLine> next();

  // The same in two steps: the next line as read (a CSV header is taken in
  // on the way), and its field set. take may run on several threads at
  // once, for lines that nextText gave.
  std::optional<BatchText> nextText();
  BatchLine take(const BatchText& text) const;

 private:
  std::optional<std::string> readLine(bool& tooLong);
  BatchLine startLine(std::size_t number) const;
  BatchLine fromJson(std::size_t number, const std::string& text) const;
  BatchLine fromCsv(std::size_t number, const std::string& text) const;
  void typeInto(BatchLine& line, std::string_view name, std::string_view text) const;

  std::istream& in_;
  std::vector<char> lineRoom_;  // where readLine reads a line
  FieldTexts defaults_;
  bool strict_ = false;
  std::size_t number_ = 0;
  enum class Form { unknown, json, csv } form_ = Form::unknown;
  std::vector<std::string> columns_;  // the CSV header's names
  std::optional<std::string> headerError_;
};

// The fields of a CSV line, quoted as RFC 4180 quotes them ("a ""b"""),
// or none when a quote is left open or stray.
std::optional<std::vector<std::string>> csvFields(std::string_view line);

// The CSV form's header: the line number first, then the day's events.
std::string batchCsvHeader();

// The header of the year tables as CSV (--year-report --csv): the line
// number, the year table's columns, and the error last.
std::string batchYearCsvHeader();

// Runs every line of in and writes one line for each, in order:
// - the Compute command's --json object on one line, or with csv its row;
// - with a year report and csv, the line's year table instead: a row a
//   day, each after the line's number (or one row with the line's refusal
//   in the last column);
// - with a year report or chart, {"line":N,"path":"..."} or the line's
//   refusal or failure as {"line":N,"error":"..."};
// - for a line that cannot be read or whose text a field refuses,
//   {"line":N,"field":"day" or null,"error":"..."} (with csv: the line's
//   number and the error in the last column).
// A field's warning goes to err with the line's number. Stops early when
// out can take no more. Returns 0 when every line was computed and written,
// 1 otherwise.
int runBatch(std::istream& in, const BatchRequest& request, std::ostream& out, std::ostream& err);

}  // namespace sunrise
