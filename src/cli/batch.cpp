#include "cli/batch.h"
#include "texts/texts.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <istream>
#include <limits>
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
  tooLong = false;
  // Room for a line at the limit, a CR after it and getline's NUL: a line
  // that fills it is too long, and the rest of it is passed over, not
  // kept. getline looks for the line's end a buffer at a time.
  constexpr std::streamsize kRoom = kBatchLineLimit + 2;
  if (lineRoom_.size() < kRoom) lineRoom_.resize(kRoom);
  in_.getline(lineRoom_.data(), kRoom);
  const std::streamsize extracted = in_.gcount();
  std::size_t length = static_cast<std::size_t>(extracted);
  if (in_.fail() && !in_.eof() && extracted == kRoom - 1) {
    in_.clear();
    in_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    tooLong = true;
    // As much of it kept as the limit and one more byte.
    length = kBatchLineLimit + 1;
  } else if (extracted == 0) {
    // Nothing before the end of the input.
    return std::nullopt;
  } else if (!in_.eof()) {
    --length;  // the line's end, read and not kept
  }
  std::string line(lineRoom_.data(), length);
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

namespace {

// The members of a line's JSON object, as nlohmann's parser reads them,
// without building the object: each name, with its text when the value
// is a string. Anything but an object is refused, as any text that is not
// JSON is.
class LineMembers final : public nlohmann::json_sax<nlohmann::json> {
 public:
  struct Member {
    std::string name;
    std::optional<std::string> text;  // none: the value is not a string
  };
  std::vector<Member> members;

  bool null() override { return scalar(); }
  bool boolean(bool) override { return scalar(); }
  bool number_integer(number_integer_t) override { return scalar(); }
  bool number_unsigned(number_unsigned_t) override { return scalar(); }
  bool number_float(number_float_t, const string_t&) override { return scalar(); }
  bool binary(binary_t&) override { return scalar(); }
  bool string(string_t& text) override {
    if (depth_ == 1) members.back().text = std::move(text);
    return depth_ > 0;
  }
  bool start_object(std::size_t) override {
    ++depth_;
    return true;
  }
  bool key(string_t& name) override {
    if (depth_ == 1) members.push_back({std::move(name), std::nullopt});
    return true;
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    ++depth_;
    return depth_ > 1;
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  bool scalar() const { return depth_ > 0; }

  int depth_ = 0;
};

}  // namespace

BatchLine BatchReader::fromJson(std::size_t number, const std::string& text) const {
  BatchLine line = startLine(number);
  line.bytes = text.size();
  LineMembers object;
  if (!nlohmann::json::sax_parse(text, &object)) {
    line.error = sunrise::text(Text::batchNotJsonObject);
    return line;
  }
  std::vector<LineMembers::Member>& members = object.members;
  // A name given twice would leave one of its texts unused without a word.
  for (auto member = members.begin(); member != members.end(); ++member) {
    const auto same = [&](const LineMembers::Member& m) { return m.name == member->name; };
    if (std::find_if(members.begin(), member, same) != member) {
      line.field = member->name;
      line.error = fill(Text::batchFieldTwice, {quotedName(member->name)});
      return line;
    }
  }
  // Checked and typed in the order of their names' bytes, whatever their
  // order in the line: the first fault by that order is the one told.
  std::sort(members.begin(), members.end(),
            [](const LineMembers::Member& a, const LineMembers::Member& b) { return a.name < b.name; });
  for (const LineMembers::Member& member : members) {
    if (optionNamed(member.name) == nullptr) {
      line.error = fill(Text::batchUnknownField, {quotedName(member.name)});
      return line;
    }
    if (!member.text) {
      line.field = member.name;
      line.error = fill(Text::batchValueNotString, {member.name});
      return line;
    }
  }
  for (const LineMembers::Member& member : members) {
    typeInto(line, member.name, *member.text);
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

// Lines computed one after another and written in one piece: their text,
// each line with its end, and the warnings to tell before some of them.
struct Chunk {
  struct Warning {
    std::size_t offset;  // told before the line that starts here in text
    std::string text;
  };
  std::string text;
  std::vector<Warning> warnings;
  std::size_t bytes = 0;  // of the lines as read
  bool ok = true;         // every line computed

  // Empty again, keeping the room its text took.
  void clear() {
    text.clear();
    warnings.clear();
    bytes = 0;
    ok = true;
  }
};

void appendErrorJson(std::string& out, const BatchLine& line) {
  JsonWriter(out).beginObject().member("line", line.number).member("field", line.field).member("error", *line.error)
      .endObject();
}

void appendErrorCsv(std::string& out, std::size_t number, std::string_view error) {
  out += std::to_string(number);
  out.append(18, ',');
  out += csvField(error);
}

// A report's or chart's messages as one line: their lines joined.
std::string oneLine(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

// The refusal of a line of year tables: its number, the table's columns
// empty and the reason last.
void appendYearErrorCsv(std::string& out, std::size_t number, std::string_view error) {
  out += std::to_string(number);
  out.append(16, ',');
  out += csvField(error);
  out += '\n';
}

// A line's year table as the one-line --year-report --csv prints it, each
// row after the line's number and with the error column empty. True when
// the table was computed.
bool appendYearCsv(std::string& out, const BatchLine& line, const BatchRequest& request, YearTableParts& parts) {
  if (line.error) {
    appendYearErrorCsv(out, line.number, *line.error);
    return false;
  }
  ResultWindow window;
  YearFileRun run;
  const std::optional<SummerPlan> summer =
      prepareYearTable(line.fields, ObserverInput{}, request.base.summerSwitch, window, run);
  if (!summer) {
    appendYearErrorCsv(out, line.number, run.prelude.message ? *run.prelude.message : run.summerRefusal.value_or(""));
    return false;
  }
  const std::string number = std::to_string(line.number) + ",";
  const bool southern = run.prelude.input.southern;
  std::string summerText = run.prelude.fields.summerTime;
  parts.computeTable(
      run.prelude.input, summerText,
      [&](const YearRow& row) {
        out += number;
        out += csvRow(row, southern);
        out += ",\n";
      },
      *summer);
  return true;
}

// The day's row of the batch's CSV.
void appendDayCsv(std::string& out, std::size_t number, const ComputeRun& run) {
  const ObserverInput& in = run.prelude.input;
  const DayResult& r = run.result;
  const DayEvents events = dayEvents(r);
  out += std::to_string(number);
  out += ',';
  out += numberText(in.day);
  out += '.';
  out += numberText(in.month);
  out += '.';
  out += numberText(in.year, ".");
  out += ',';
  out += numberText(in.latitude, ".");
  out += ',';
  out += numberText(in.longitude, ".");
  out += ',';
  out += numberText(in.zone);
  out += ',';
  out += events.kind;
  for (const std::optional<std::string>& time : events.times) {
    out += ',';
    if (time) out += *time;
  }
  const bool polar = r.kind == DayKind::PolarNight || r.kind == DayKind::PolarDay;
  out += ',';
  if (!polar) out += numberText(r.declination, ".");
  out += ',';
  if (!polar) out += numberText(shownRiseAzimuth(r.riseAzimuth, in.southern), ".");
  out += ',';
}

// A line's output appended to out, with its end. True when the line was
// computed.
bool appendLine(std::string& out, const BatchLine& line, const BatchRequest& request, YearTableParts& parts) {
  if (request.base.yearReport && request.csv) return appendYearCsv(out, line, request, parts);
  if (line.error) {
    if (request.csv)
      appendErrorCsv(out, line.number, *line.error);
    else
      appendErrorJson(out, line);
    out += '\n';
    return false;
  }
  if (request.base.yearReport || request.base.yearChart) {
    CliRequest one = request.base;
    one.fields = line.fields;
    one.yearTable = parts.source();
    std::ostringstream text, err;
    const int status = one.yearReport ? runYearReportCli(one, text, err) : runYearChartCli(one, text, err);
    JsonWriter j(out);
    j.beginObject().member("line", line.number);
    if (status == 0)
      j.member("path", oneLine(text.str()));
    else
      j.member("error", oneLine(err.str()));
    j.endObject();
    out += '\n';
    return status == 0;
  }

  ResultWindow window;
  const ComputeRun run = runComputeCommand(line.fields, ObserverInput{}, request.base.decimalSeparator, window);
  const bool ok = run.prelude.accepted();
  if (!request.csv)
    appendWindowJson(out, run, window);
  else if (!ok)
    appendErrorCsv(out, line.number, run.prelude.message.value_or(""));
  else
    appendDayCsv(out, line.number, run);
  out += '\n';
  return ok;
}

// A line's fields taken and computed into chunk, on any thread: the
// reader's state (the form, the CSV header) is settled before the line is
// handed out.
void runLine(Chunk& chunk, const BatchReader& reader, const BatchText& text, const BatchRequest& request,
             YearTableParts& parts) {
  const BatchLine line = reader.take(text);
  for (const std::string& warning : line.warnings)
    chunk.warnings.push_back(
        {chunk.text.size(), fill(Text::batchLineWarning, {std::to_string(line.number), visibleText(warning)})});
  chunk.ok = appendLine(chunk.text, line, request, parts) && chunk.ok;
  chunk.bytes += text.text.size();
}

// A chunk's lines out, each line's warnings told before it.
void writeChunk(const Chunk& chunk, std::ostream& out, std::ostream& err) {
  std::size_t from = 0;
  for (const Chunk::Warning& warning : chunk.warnings) {
    out.write(chunk.text.data() + from, static_cast<std::streamsize>(warning.offset - from));
    from = warning.offset;
    err << warning.text << '\n';
  }
  out.write(chunk.text.data() + from, static_cast<std::streamsize>(chunk.text.size() - from));
}

// At most kHeldBytes of the lines' text is held at once, read but not yet
// written.
constexpr std::size_t kHeldBytes = 8 * 1024 * 1024;

// The day's lines a worker takes at once: one at a time, the workers
// queued on the lock and the writer woke for every line (1,000 lines took
// 5.2 ms on 15 cores, 4.5 ms four at a time); many more, and the line the
// writer waits for is done later.
constexpr std::size_t kBatchChunkLines = 4;

// One line after another, written a chunk at a time: lines of them, or
// fewer once their text reaches kHeldBytes.
int runInTurn(BatchReader& reader, const BatchRequest& request, std::size_t lines, YearTableParts& parts,
              std::ostream& out, std::ostream& err) {
  bool allOk = true;
  Chunk chunk;
  for (bool more = true; more;) {
    chunk.clear();
    for (std::size_t taken = 0; taken < lines && chunk.bytes < kHeldBytes; ++taken) {
      const std::optional<BatchText> text = reader.nextText();
      if (!text) {
        more = false;
        break;
      }
      runLine(chunk, reader, *text, request, parts);
    }
    writeChunk(chunk, out, err);
    allOk = allOk && chunk.ok;
    // A reader that has gone wants nothing more computed.
    if (!out.flush()) return 1;
  }
  return allOk ? 0 : 1;
}

// Chunks of lines on jobs threads, each taking the next chunk as it is
// free, while this thread writes those done in order as soon as they are:
// at most slots chunks of at most lines lines (and kHeldBytes of their
// text) read but not yet written. A worker holds the lock only to read its
// lines and to hand its chunk in, and the chunks' buffers are used again
// and again.
int runSideBySide(BatchReader& reader, const BatchRequest& request, unsigned jobs, std::size_t slots,
                  std::size_t lines, YearTableParts& parts, std::ostream& out, std::ostream& err) {
  struct Slot {
    Chunk chunk;
    bool done = false;
  };
  std::vector<Slot> ring(slots);
  std::mutex mutex;
  std::condition_variable room;   // a chunk may be read
  std::condition_variable ready;  // the next chunk to write is done, or the input ended
  std::size_t taken = 0;          // chunks handed out
  std::size_t written = 0;        // chunks written
  std::size_t held = 0;           // bytes of the lines in between
  bool ended = false;             // the input has no more lines
  bool stop = false;              // out takes no more

  const auto work = [&] {
    std::vector<BatchText> texts;
    Chunk chunk;
    for (;;) {
      std::size_t index = 0;
      {
        std::unique_lock lock(mutex);
        room.wait(lock, [&] {
          return stop || ended || (taken - written < slots && (held < kHeldBytes || taken == written));
        });
        if (stop || ended) return;
        texts.clear();
        std::size_t bytes = 0;
        while (texts.size() < lines && (held + bytes < kHeldBytes || texts.empty())) {
          std::optional<BatchText> next = reader.nextText();
          if (!next) {
            ended = true;
            ready.notify_all();
            room.notify_all();
            break;
          }
          bytes += next->text.size();
          texts.push_back(std::move(*next));
        }
        if (texts.empty()) return;
        held += bytes;
        index = taken++;
      }
      // The lines go into the worker's own chunk, whose text is then
      // swapped with the slot's: no other thread writes next to it while
      // it grows, and the buffers go round without being made anew.
      chunk.clear();
      for (const BatchText& text : texts) runLine(chunk, reader, text, request, parts);
      {
        const std::lock_guard lock(mutex);
        Slot& slot = ring[index % slots];
        std::swap(slot.chunk, chunk);
        slot.done = true;
        if (index == written) ready.notify_all();
      }
    }
  };
  std::vector<std::thread> workers;
  workers.reserve(jobs);
  for (unsigned k = 0; k < jobs; ++k) workers.emplace_back(work);

  bool allOk = true;
  for (;;) {
    std::size_t count = 0;
    {
      std::unique_lock lock(mutex);
      ready.wait(lock, [&] { return ring[written % slots].done || (ended && written == taken); });
      while (count < slots && ring[(written + count) % slots].done) ++count;
    }
    if (count == 0) break;
    // The done slots stay taken while they are written: no worker reuses
    // them before written moves past them.
    for (std::size_t k = 0; k < count; ++k) {
      const Chunk& chunk = ring[(written + k) % slots].chunk;
      writeChunk(chunk, out, err);
      allOk = allOk && chunk.ok;
    }
    const bool flushed = static_cast<bool>(out.flush());
    {
      const std::lock_guard lock(mutex);
      for (std::size_t k = 0; k < count; ++k) {
        Slot& slot = ring[(written + k) % slots];
        held -= slot.chunk.bytes;
        slot.done = false;
      }
      written += count;
      // A reader that has gone wants nothing more computed.
      if (!flushed) stop = true;
    }
    room.notify_all();
    if (!flushed) {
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
  // rows, some 40 KB, and is a chunk of its own; a day's line is some
  // 10 µs of work, taken a few at a time.
  const std::size_t inFlight = std::size_t{jobs} * (yearCsv ? 4 : 8);
  const std::size_t chunkLines = yearCsv ? 1 : kBatchChunkLines;
  // The lines' year tables share their dates' and longitudes' parts.
  YearTableParts parts;

  BatchReader reader(in, request.base.fields, request.strict);
  if (request.csv) out << (yearCsv ? batchYearCsvHeader() : batchCsvHeader()) << '\n';
  if (jobs == 1) return runInTurn(reader, request, inFlight, parts, out, err);
  return runSideBySide(reader, request, jobs, inFlight / chunkLines, chunkLines, parts, out, err);
}

}  // namespace sunrise
