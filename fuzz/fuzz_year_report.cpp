// Feeds arbitrary field texts through the Year report command, writing into
// a fresh temporary folder for every input. The input is split at line
// feeds into the texts of Text1 to Text12, as for the Compute command. The
// fuzzer stops on a crash, a sanitizer report, a cell showing "nan" or
// "inf" (or "—", the stand-in for a figure that is not finite, when the
// texts fit their fields), a written report that is not one whole
// document, or any file written anywhere but in that folder. The same
// texts then make the chart of the year beside the report, which must be
// well-formed XML with no figure that is not a number.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/html_text.h"
#include "common/windows1251.h"
#include "field_input.h"
#include "input/fields.h"
#include "report/report_file.h"
#include "commands/year_chart_command.h"
#include "commands/year_report_command.h"

#include <libxml/parser.h>

namespace {

using namespace sunrise;
namespace fs = std::filesystem;

// The names in a folder, sorted.
std::vector<std::string> entriesOf(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string bytesOf(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The figures of the file, with the user's own texts (the latitude and
// longitude names, repeated in the header and the azimuth cells) blanked
// out.
bool showsNonNumber(std::string bytes, const FieldTexts& fields, bool fits) {
  // The sides as typed may hold any letters; they are blanked where they
  // stand in the page as it was written, so that blanking one (a "5")
  // cannot break up the other ("Ninf35E") and leave its letters behind.
  Windows1251 codePage;
  std::vector<bool> typed(bytes.size(), false);
  for (const std::string* text : {&fields.latitudeSide, &fields.longitudeSide}) {
    if (text->empty()) continue;
    const std::string own = codePage.convert(escapeHtml(*text));
    for (std::size_t at = bytes.find(own); at != std::string::npos; at = bytes.find(own, at + 1))
      std::fill_n(typed.begin() + static_cast<std::ptrdiff_t>(at), own.size(), true);
  }
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (typed[i]) bytes[i] = ' ';
  for (char& c : bytes) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (bytes.find("nan") != std::string::npos || bytes.find("inf") != std::string::npos) return true;
  return fits && bytes.find('\x97') != std::string::npos;  // "—" in Windows-1251
}

// The folder the fuzzer was started in (scripts/test gives it one of its
// own), which must gain nothing.
const fs::path& startFolder() {
  static const fs::path folder = fs::current_path();
  return folder;
}

void check(const FieldTexts& fields, std::string_view separator) {
  const std::vector<std::string> besideBefore = entriesOf(startFolder());
  std::string scratch = (fs::temp_directory_path() / "sunrise-fuzz-report-XXXXXX").string();
  if (::mkdtemp(scratch.data()) == nullptr) std::abort();
  const fs::path folder = scratch;

  ReportSettings settings;
  settings.folder = (folder / "Sunrise").string();
  settings.decimalSeparator = std::string(separator);
  settings.site = "https://example.org";
  ResultWindow window;
  std::size_t rows = 0;
  YearReportHooks hooks;
  hooks.onRow = [&](const YearRow&) { ++rows; };
  const YearReportRun run = runYearReportCommand(fields, ObserverInput{}, settings, window, hooks);

  // Nothing but the folder Sunrise with the report in it, and only when
  // the checks passed.
  const std::vector<std::string> made = entriesOf(folder);
  if (!run.prelude.accepted()) {
    if (!made.empty() || run.written) std::abort();
  } else {
    if (!run.written) std::abort();  // a fresh folder always takes the report
    if (made != std::vector<std::string>{"Sunrise"}) std::abort();
    const fs::path report(run.path);
    if (report.parent_path() != folder / "Sunrise") std::abort();
    if (entriesOf(folder / "Sunrise") != std::vector<std::string>{report.filename().string()}) std::abort();
    const std::string bytes = bytesOf(report);
    // One document: one head, one footer at the very end, a row per day.
    const std::string footer = "</h3></body></html>\r\n";
    if (bytes.find("<html>") != 0 || bytes.find("<html>", 1) != std::string::npos) std::abort();
    if (bytes.size() < footer.size() || bytes.compare(bytes.size() - footer.size(), footer.size(), footer) != 0)
      std::abort();
    std::size_t cells = 0;
    for (std::size_t at = bytes.find("<tr><td><h3>"); at != std::string::npos; at = bytes.find("<tr><td><h3>", at + 1))
      ++cells;
    if (cells != rows) std::abort();
    if (showsNonNumber(bytes, run.prelude.fields, fuzzing::fitsFields(fields))) std::abort();
  }

  // The chart: written beside the report exactly when the report was.
  ResultWindow chartWindow;
  const YearChartRun chart = runYearChartCommand(fields, ObserverInput{}, settings, chartWindow);
  if (chart.prelude.accepted() != run.prelude.accepted()) std::abort();
  if (!chart.prelude.accepted()) {
    if (!entriesOf(folder).empty() || chart.written) std::abort();
  } else {
    if (!chart.written) std::abort();
    const fs::path file(chart.path);
    if (file.parent_path() != folder / "Sunrise") std::abort();
    if (entriesOf(folder / "Sunrise") != std::vector<std::string>{fs::path(run.path).filename().string(),
                                                                 file.filename().string()})
      std::abort();
    const std::string svg = bytesOf(file);
    xmlDocPtr document = xmlReadMemory(svg.data(), static_cast<int>(svg.size()), "chart.svg", nullptr,
                                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (document == nullptr) std::abort();
    xmlFreeDoc(document);
    if (svg.find("nan") != std::string::npos || svg.find("inf") != std::string::npos) std::abort();
  }
  fs::remove_all(folder);
  if (entriesOf(startFolder()) != besideBefore) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  FieldTexts fields = fuzzing::fieldTextsOf(input);
  check(fields, size % 2 == 0 ? "," : ".");
  return 0;
}
