#include "cli/batch.h"
#include "texts/texts.h"

#include <algorithm>
#include <atomic>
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
#include "solar/event_times.h"
#include "window/compute_command.h"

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

std::optional<BatchLine> BatchReader::next() {
  for (;;) {
    bool tooLong = false;
    std::optional<std::string> text = readLine(tooLong);
    if (!text) return std::nullopt;
    const std::size_t number = ++number_;
    BatchLine line = startLine(number);
    line.bytes = text->size();
    if (tooLong) {
      line.error = fill(Text::batchLineTooLong, {std::to_string(kBatchLineLimit / 1024)});
      return line;
    }
    if (!isUtf8(*text)) {
      line.error = sunrise::text(Text::batchNotUtf8);
      return line;
    }
    if (form_ == Form::unknown) {
      // An empty line before the first one says nothing of the form.
      if (text->empty()) {
        line.error = sunrise::text(Text::batchEmptyLine);
        return line;
      }
      if (text->front() == '{') {
        form_ = Form::json;
      } else {
        form_ = Form::csv;
        const std::optional<std::vector<std::string>> names = csvFields(*text);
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
        // said on each line after it.
        if (!headerError_) continue;
        line.error = *headerError_;
        return line;
      }
    }
    if (text->empty()) {
      line.error = sunrise::text(Text::batchEmptyLine);
      return line;
    }
    return form_ == Form::json ? fromJson(number, *text) : fromCsv(number, *text);
  }
}

namespace {

// What a line wrote and whether it was computed.
struct LineOutput {
  std::string text;
  bool ok = false;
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

LineOutput computeLine(const BatchLine& line, const BatchRequest& request) {
  if (line.error) return {request.csv ? errorCsv(line.number, *line.error) : errorJson(line), false};
  CliRequest one = request.base;
  one.fields = line.fields;
  if (one.yearReport || one.yearChart) {
    std::ostringstream out, err;
    const int status = one.yearReport ? runYearReportCli(one, out, err) : runYearChartCli(one, out, err);
    nlohmann::ordered_json j;
    j["line"] = line.number;
    if (status == 0) {
      j["path"] = oneLine(out.str());
    } else {
      j["error"] = oneLine(err.str());
    }
    return {j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), status == 0};
  }

  ResultWindow window;
  const ComputeRun run = runComputeCommand(one.fields, ObserverInput{}, one.decimalSeparator, window);
  const bool ok = run.prelude.accepted();
  if (!request.csv)
    return {windowJson(run, window).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), ok};
  if (!ok) return {errorCsv(line.number, run.prelude.message.value_or("")), false};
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
  return {row + ",", true};
}

}  // namespace

int runBatch(std::istream& in, const BatchRequest& request, std::ostream& out, std::ostream& err) {
  // Reports and charts go one after another: each holds its file's lock
  // and journal, and an ending signal takes back the one being written.
  const bool files = request.base.yearReport || request.base.yearChart;
  const unsigned jobs = files ? 1 : std::clamp(request.jobs, 1U, kMostBatchJobs);
  // At most this many lines are held at once, read but not yet written,
  // and no more than kHeldBytes of their text: memory stays bounded
  // whatever the input's length.
  const std::size_t chunk = std::size_t{jobs} * 64;
  constexpr std::size_t kHeldBytes = 8 * 1024 * 1024;

  BatchReader reader(in, request.base.fields, request.strict);
  if (request.csv) out << batchCsvHeader() << '\n';
  bool allOk = true;
  std::vector<BatchLine> lines;
  std::vector<LineOutput> outputs;
  for (bool more = true; more;) {
    lines.clear();
    std::size_t held = 0;
    while (lines.size() < chunk && held < kHeldBytes) {
      std::optional<BatchLine> line = reader.next();
      if (!line) {
        more = false;
        break;
      }
      held += line->bytes;
      lines.push_back(std::move(*line));
    }
    outputs.assign(lines.size(), {});
    if (jobs == 1 || lines.size() < 2) {
      for (std::size_t i = 0; i < lines.size(); ++i) outputs[i] = computeLine(lines[i], request);
    } else {
      std::atomic<std::size_t> nextLine{0};
      const auto work = [&] {
        for (std::size_t i = nextLine++; i < lines.size(); i = nextLine++) outputs[i] = computeLine(lines[i], request);
      };
      std::vector<std::thread> workers;
      const std::size_t count = std::min<std::size_t>(jobs, lines.size());
      workers.reserve(count - 1);
      for (std::size_t k = 1; k < count; ++k) workers.emplace_back(work);
      work();
      for (std::thread& worker : workers) worker.join();
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
      for (const std::string& warning : lines[i].warnings)
        err << fill(Text::batchLineWarning, {std::to_string(lines[i].number), visibleText(warning)}) << '\n';
      out << outputs[i].text << '\n';
      allOk = allOk && outputs[i].ok;
    }
    // A reader that has gone wants nothing more computed.
    if (!out.flush()) return 1;
  }
  return allOk ? 0 : 1;
}

}  // namespace sunrise
