#include "cli/batch.h"
#include "texts/texts.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <istream>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <thread>

#include <nlohmann/json.hpp>

#include "cli/field_options.h"
#include "cli/json_output.h"
#include "common/number_text.h"
#include "common/utf8_character.h"
#include "common/visible_text.h"
#include "report/report_csv.h"
#include "report/year_tables.h"
#include "solar/event_times.h"
#include "commands/compute_command.h"
#include "commands/year_flow.h"

namespace sunrise {

namespace {

// The field option of a line's name ("day" for --day).
const FieldOption* optionNamed(std::string_view name) {
  for (const FieldOption& option : kFieldOptions)
    if (option.name.substr(2) == name) return &option;
  return nullptr;
}

bool isUtf8(std::string_view text) {
  while (!text.empty()) {
    const auto character = decodeUtf8(text);
    if (!character) return false;
    text.remove_prefix(character->length);
  }
  return true;
}

// A name from the input as a message quotes it.
std::string quotedName(std::string_view name) { return quotedArgument(name, 40); }

// A CSV field: quoted when it holds a separator, a quote or a line end.
std::string csvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string numberOrEmpty(const nlohmann::ordered_json& value) {
  return value.is_string() ? value.get<std::string>() : std::string();
}

}  // namespace

std::optional<std::vector<std::string>> csvFields(std::string_view line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  bool wasQuoted = false;  // the current field was a quoted one, now closed
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c != '"') {
        fields.back() += c;
      } else if (i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else {
        quoted = false;
        wasQuoted = true;
      }
    } else if (c == ',') {
      fields.emplace_back();
      wasQuoted = false;
    } else if (c == '"') {
      // A quote opens only a field that has nothing yet.
      if (!fields.back().empty() || wasQuoted) return std::nullopt;
      quoted = true;
    } else {
      if (wasQuoted) return std::nullopt;
      fields.back() += c;
    }
  }
  if (quoted) return std::nullopt;
  return fields;
}

std::string batchYearCsvHeader() { return "line," + csvHeader() + ",error"; }

std::string batchCsvHeader() {
  return "line,date,latitude,longitude,zone,kind,sunrise,sunset,culmination,day_length,civil_begin,civil_end,"
         "nautical_begin,nautical_end,astronomical_begin,astronomical_end,declination,azimuth,error";
}

BatchReader::BatchReader(std::istream& in, FieldTexts defaults, bool strict)
    : in_(in), defaults_(std::move(defaults)), strict_(strict) {}

BatchLine BatchReader::startLine(std::size_t number) const {
  BatchLine line;
  line.number = number;
  line.fields = defaults_;
  return line;
}

std::optional<std::string> BatchReader::readLine(bool& tooLong) {
  std::streambuf* buffer = in_.rdbuf();
  if (buffer == nullptr) return std::nullopt;
  std::string line;
  tooLong = false;
  bool any = false;
  for (;;) {
    const std::streambuf::int_type c = buffer->sbumpc();
    if (std::streambuf::traits_type::eq_int_type(c, std::streambuf::traits_type::eof())) break;
    any = true;
    const char ch = std::streambuf::traits_type::to_char_type(c);
    if (ch == '\n') break;
    // Past the limit the rest of the line is passed over, not kept.
    if (line.size() < kBatchLineLimit + 1) {
      line += ch;
    } else {
      tooLong = true;
    }
  }
  if (!any) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > kBatchLineLimit) tooLong = true;
  return line;
}

void BatchReader::typeInto(BatchLine& line, std::string_view name, std::string_view text) const {
  const FieldOption* option = optionNamed(name);
  TypedFieldText typed = typeIntoField(*option, text);
  if (typed.error) {
    line.field = std::string(name);
    line.error = *typed.error;
    return;
  }
  if (typed.warning) {
    const std::string warning = fill(Text::optionWarning, {option->name, quotedArgument(typed.text),
                                                           typed.warning->firstLine, typed.warning->secondLine});
    if (strict_) {
      line.field = std::string(name);
      line.error = warning;
      return;
    }
    line.warnings.push_back(warning);
  }
  line.fields[option->field] = std::move(typed.text);
}

BatchLine BatchReader::fromJson(std::size_t number, const std::string& text) const {
  BatchLine line = startLine(number);
  line.bytes = text.size();
  // A name given twice would leave one of its texts unused without a word.
  std::vector<std::string> names;
  std::optional<std::string> twice;
  const auto noteNames = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    if (event == nlohmann::json::parse_event_t::key && depth == 1 && parsed.is_string()) {
      const std::string& name = parsed.get_ref<const std::string&>();
      if (std::find(names.begin(), names.end(), name) != names.end()) {
        if (!twice) twice = name;
      } else {
        names.push_back(name);
      }
    }
    return true;
  };
  const nlohmann::json object = nlohmann::json::parse(text, noteNames, false);
  if (object.is_discarded() || !object.is_object()) {
    line.error = sunrise::text(Text::batchNotJsonObject);
    return line;
  }
  if (twice) {
    line.field = *twice;
    line.error = fill(Text::batchFieldTwice, {quotedName(*twice)});
    return line;
  }
  for (const auto& [name, value] : object.items()) {
    if (optionNamed(name) == nullptr) {
      line.error = fill(Text::batchUnknownField, {quotedName(name)});
      return line;
    }
    if (!value.is_string()) {
      line.field = name;
      line.error = fill(Text::batchValueNotString, {name});
      return line;
    }
  }
  for (const auto& [name, value] : object.items()) {
    typeInto(line, name, value.get_ref<const std::string&>());
    if (line.error) return line;
  }
  return line;
}

BatchLine BatchReader::fromCsv(std::size_t number, const std::string& text) const {
  BatchLine line = startLine(number);
  line.bytes = text.size();
  if (headerError_) {
    line.error = *headerError_;
    return line;
  }
  const std::optional<std::vector<std::string>> cells = csvFields(text);
  if (!cells) {
    line.error = sunrise::text(Text::batchCsvQuotes);
    return line;
  }
  if (cells->size() != columns_.size()) {
    line.error = fill(Text::batchCsvCells, {std::to_string(cells->size()), std::to_string(columns_.size())});
    return line;
  }
  for (std::size_t i = 0; i < cells->size(); ++i) {
    typeInto(line, columns_[i], (*cells)[i]);
    if (line.error) return line;
  }
  return line;
}

std::optional<BatchText> BatchReader::nextText() {
  for (;;) {
    BatchText line;
    std::optional<std::string> text = readLine(line.tooLong);
    if (!text) return std::nullopt;
    line.number = ++number_;
    line.text = std::move(*text);
    // The first line with something in it says the form: a JSON object, or
    // the header of CSV.
    if (form_ != Form::unknown || line.tooLong || line.text.empty() || !isUtf8(line.text)) return line;
    if (line.text.front() == '{') {
      form_ = Form::json;
      return line;
    }
    form_ = Form::csv;
    const std::optional<std::vector<std::string>> names = csvFields(line.text);
    if (!names) {
      headerError_ = sunrise::text(Text::batchHeaderQuotes);
    } else {
      for (const std::string& name : *names) {
        if (optionNamed(name) == nullptr) {
          headerError_ = fill(Text::batchHeaderUnknown, {quotedName(name)});
          break;
        }
        if (std::find(columns_.begin(), columns_.end(), name) != columns_.end()) {
          headerError_ = fill(Text::batchHeaderTwice, {name});
          break;
        }
        columns_.push_back(name);
      }
    }
    // The header names the columns and is no field set; a broken one is
    // said on itself and on each line after it.
    if (headerError_) return line;
  }
}

BatchLine BatchReader::take(const BatchText& text) const {
  BatchLine line = startLine(text.number);
  line.bytes = text.text.size();
  if (text.tooLong) {
    line.error = fill(Text::batchLineTooLong, {std::to_string(kBatchLineLimit / 1024)});
  } else if (!isUtf8(text.text)) {
    line.error = sunrise::text(Text::batchNotUtf8);
  } else if (text.text.empty()) {
    line.error = sunrise::text(Text::batchEmptyLine);
  } else if (form_ == Form::json) {
    return fromJson(text.number, text.text);
  } else {
    return fromCsv(text.number, text.text);
  }
  return line;
}

std::optional<BatchLine> BatchReader::next() {
  std::optional<BatchText> text = nextText();
  if (!text) return std::nullopt;
  return take(*text);
}

namespace {

// What a line wrote and whether it was computed.
struct LineOutput {
  std::string text;  // one line without its end, or with wholeLines any number with theirs
  bool ok = false;
  std::size_t number = 0;
  std::vector<std::string> warnings;
  bool wholeLines = false;
};

std::string errorJson(const BatchLine& line) {
  nlohmann::ordered_json j;
  j["line"] = line.number;
  j["field"] = line.field ? nlohmann::ordered_json(*line.field) : nlohmann::ordered_json();
  j["error"] = *line.error;
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string errorCsv(std::size_t number, std::string_view error) {
  return std::to_string(number) + std::string(18, ',') + csvField(error);
}

// A report's or chart's messages as one line: their lines joined.
std::string oneLine(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

// The refusal of a line of year tables: its number, the table's columns
// empty and the reason last.
std::string yearErrorCsv(std::size_t number, std::string_view error) {
  return std::to_string(number) + std::string(16, ',') + csvField(error) + "\n";
}

// A line's year table as the one-line --year-report --csv prints it, each
// row after the line's number and with the error column empty.
LineOutput yearCsvLine(const BatchLine& line, const BatchRequest& request, YearTableParts& parts) {
  LineOutput output;
  output.wholeLines = true;
  if (line.error) {
    output.text = yearErrorCsv(line.number, *line.error);
    return output;
  }
  ResultWindow window;
  YearFileRun run;
  const std::optional<SummerPlan> summer =
      prepareYearTable(line.fields, ObserverInput{}, request.base.summerSwitch, window, run);
  if (!summer) {
    output.text = yearErrorCsv(line.number, run.prelude.message ? *run.prelude.message : run.summerRefusal.value_or(""));
    return output;
  }
  const std::string number = std::to_string(line.number) + ",";
  const bool southern = run.prelude.input.southern;
  std::string summerText = run.prelude.fields.summerTime;
  parts.computeTable(
      run.prelude.input, summerText,
      [&](const YearRow& row) {
        output.text += number;
        output.text += csvRow(row, southern);
        output.text += ",\n";
      },
      *summer);
  output.ok = true;
  return output;
}

LineOutput computeLine(const BatchLine& line, const BatchRequest& request, YearTableParts& parts) {
  if (request.base.yearReport && request.csv) return yearCsvLine(line, request, parts);
  if (line.error) return {request.csv ? errorCsv(line.number, *line.error) : errorJson(line), false, 0, {}};
  CliRequest one = request.base;
  one.fields = line.fields;
  if (one.yearReport || one.yearChart) {
    one.yearTable = parts.source();
    std::ostringstream out, err;
    const int status = one.yearReport ? runYearReportCli(one, out, err) : runYearChartCli(one, out, err);
    nlohmann::ordered_json j;
    j["line"] = line.number;
    if (status == 0) {
      j["path"] = oneLine(out.str());
    } else {
      j["error"] = oneLine(err.str());
    }
    return {j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), status == 0, 0, {}};
  }

  ResultWindow window;
  const ComputeRun run = runComputeCommand(one.fields, ObserverInput{}, one.decimalSeparator, window);
  const bool ok = run.prelude.accepted();
  if (!request.csv)
    return {windowJson(run, window).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), ok, 0, {}};
  if (!ok) return {errorCsv(line.number, run.prelude.message.value_or("")), false, 0, {}};
  const ObserverInput& in = run.prelude.input;
  const DayResult& r = run.result;
  const nlohmann::ordered_json events = eventsJson(r);
  std::string row = std::to_string(line.number) + "," + numberText(in.day) + "." + numberText(in.month) + "." +
                    numberText(in.year, ".") + "," + numberText(in.latitude, ".") + "," +
                    numberText(in.longitude, ".") + "," + numberText(in.zone) + "," + events["kind"].get<std::string>();
  for (const char* name : {"sunrise", "sunset", "culmination", "dayLength", "civilBegin", "civilEnd", "nauticalBegin",
                           "nauticalEnd", "astroBegin", "astroEnd"})
    row += "," + numberOrEmpty(events[name]);
  const bool polar = r.kind == DayKind::PolarNight || r.kind == DayKind::PolarDay;
  row += "," + (polar ? std::string() : numberText(r.declination, "."));
  row += "," + (polar ? std::string() : numberText(shownRiseAzimuth(r.riseAzimuth, in.southern), "."));
  return {row + ",", true, 0, {}};
}

// Lines out in order, in as few writes as the warnings between them allow:
// a line's warnings are told before it. False when out takes no more.
bool writeLines(const std::vector<LineOutput>& outputs, std::ostream& out, std::ostream& err, bool& allOk) {
  std::string lines;
  for (const LineOutput& output : outputs) {
    if (!output.warnings.empty() && !lines.empty()) {
      out << lines;
      lines.clear();
    }
    for (const std::string& warning : output.warnings)
      err << fill(Text::batchLineWarning, {std::to_string(output.number), visibleText(warning)}) << '\n';
    lines += output.text;
    if (!output.wholeLines) lines += '\n';
    allOk = allOk && output.ok;
  }
  out << lines;
  return static_cast<bool>(out.flush());
}

// A line's fields taken and computed, on any thread: the reader's state
// (the form, the CSV header) is settled before the line is handed out.
LineOutput runLine(const BatchReader& reader, const BatchText& text, const BatchRequest& request,
                   YearTableParts& parts) {
  const BatchLine line = reader.take(text);
  LineOutput output = computeLine(line, request, parts);
  output.warnings = line.warnings;
  output.number = line.number;
  return output;
}

// At most kHeldBytes of the lines' text is held at once, read but not yet
// written.
constexpr std::size_t kHeldBytes = 8 * 1024 * 1024;

// One line after another, written a chunk at a time.
int runInTurn(BatchReader& reader, const BatchRequest& request, std::size_t chunk, YearTableParts& parts,
              std::ostream& out, std::ostream& err) {
  bool allOk = true;
  std::vector<LineOutput> outputs;
  for (bool more = true; more;) {
    outputs.clear();
    std::size_t held = 0;
    while (outputs.size() < chunk && held < kHeldBytes) {
      const std::optional<BatchText> text = reader.nextText();
      if (!text) {
        more = false;
        break;
      }
      held += text->text.size();
      outputs.push_back(runLine(reader, *text, request, parts));
    }
    // A reader that has gone wants nothing more computed.
    if (!writeLines(outputs, out, err, allOk)) return 1;
  }
  return allOk ? 0 : 1;
}

// Lines on jobs threads, each taking the next line as it is free, while
// this thread writes those done in order as soon as they are: at most
// inFlight lines (and kHeldBytes of their text) read but not yet written.
int runSideBySide(BatchReader& reader, const BatchRequest& request, unsigned jobs, std::size_t inFlight,
                  YearTableParts& parts, std::ostream& out, std::ostream& err) {
  struct Slot {
    LineOutput output;
    std::size_t bytes = 0;
    bool done = false;
  };
  std::vector<Slot> ring(inFlight);
  std::mutex mutex;
  std::condition_variable room;   // a line may be read
  std::condition_variable ready;  // the next line to write is done, or the input ended
  std::size_t read = 0;           // lines handed out
  std::size_t written = 0;        // lines written
  std::size_t held = 0;           // bytes of the lines in between
  bool ended = false;             // the input has no more lines
  bool stop = false;              // out takes no more

  // A worker takes one line at a time (more at once were measured slower:
  // the line the writer waits for is then done later).
  constexpr std::size_t kTaken = 1;
  const auto work = [&] {
    std::vector<std::pair<std::size_t, BatchText>> taken;
    std::vector<LineOutput> outputs;
    for (;;) {
      taken.clear();
      outputs.clear();
      {
        std::unique_lock lock(mutex);
        const auto roomForOne = [&] {
          return read - written < inFlight && (held < kHeldBytes || read == written);
        };
        room.wait(lock, [&] { return stop || ended || roomForOne(); });
        if (stop || ended) return;
        while (taken.size() < kTaken && roomForOne()) {
          std::optional<BatchText> next = reader.nextText();
          if (!next) {
            ended = true;
            ready.notify_all();
            room.notify_all();
            break;
          }
          held += next->text.size();
          taken.emplace_back(read++, std::move(*next));
        }
      }
      for (const auto& [index, text] : taken) outputs.push_back(runLine(reader, text, request, parts));
      {
        const std::lock_guard lock(mutex);
        bool next = false;
        for (std::size_t k = 0; k < taken.size(); ++k) {
          Slot& slot = ring[taken[k].first % inFlight];
          slot.output = std::move(outputs[k]);
          slot.bytes = taken[k].second.text.size();
          slot.done = true;
          next = next || taken[k].first == written;
        }
        if (next) ready.notify_all();
      }
    }
  };
  std::vector<std::thread> workers;
  workers.reserve(jobs);
  for (unsigned k = 0; k < jobs; ++k) workers.emplace_back(work);

  bool allOk = true;
  std::vector<LineOutput> outputs;
  for (;;) {
    outputs.clear();
    {
      std::unique_lock lock(mutex);
      ready.wait(lock, [&] { return ring[written % inFlight].done || (ended && written == read); });
      if (!ring[written % inFlight].done) break;
      while (ring[written % inFlight].done) {
        Slot& slot = ring[written % inFlight];
        outputs.push_back(std::move(slot.output));
        held -= slot.bytes;
        slot = Slot{};
        ++written;
      }
    }
    room.notify_all();
    // A reader that has gone wants nothing more computed.
    if (!writeLines(outputs, out, err, allOk)) {
      {
        const std::lock_guard lock(mutex);
        stop = true;
      }
      room.notify_all();
      allOk = false;
      break;
    }
  }
  for (std::thread& worker : workers) worker.join();
  return allOk ? 0 : 1;
}

}  // namespace

int runBatch(std::istream& in, const BatchRequest& request, std::ostream& out, std::ostream& err) {
  // Reports and charts go one after another: each holds its file's lock
  // and journal, and an ending signal takes back the one being written.
  // Year tables as CSV write no file.
  const bool yearCsv = request.base.yearReport && request.csv;
  const bool files = (request.base.yearReport || request.base.yearChart) && !yearCsv;
  const unsigned jobs = files ? 1 : std::clamp(request.jobs, 1U, kMostBatchJobs);
  // At most this many lines are held at once, read but not yet written,
  // and no more than kHeldBytes of their text: memory stays bounded
  // whatever the input's length. A line of year tables writes a year's
  // rows, some 40 KB.
  const std::size_t inFlight = std::size_t{jobs} * (yearCsv ? 4 : 8);
  // The lines' year tables share their dates' and longitudes' parts.
  YearTableParts parts;

  BatchReader reader(in, request.base.fields, request.strict);
  if (request.csv) out << (yearCsv ? batchYearCsvHeader() : batchCsvHeader()) << '\n';
  if (jobs == 1) return runInTurn(reader, request, inFlight, parts, out, err);
  return runSideBySide(reader, request, jobs, inFlight, parts, out, err);
}

}  // namespace sunrise
