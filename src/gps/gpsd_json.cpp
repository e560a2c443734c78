/*
 * Turns gpsd's stream of JSON lines into position fixes. Received bytes go into a GpsdCollector,
 * which cuts them into lines, has each one classified and remembers the first undated and the
 * dated fix. A dated fix is taken at once; an undated one is held for a grace period in case a
 * dated one follows. collectGpsd does this for a single reading, and GpsdFixStream repeats it over
 * one channel, clearing the collector between fixes. If nothing usable comes, what the collector
 * has seen decides the message.
 */
#include "gps/gpsd_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

namespace sunrise {

namespace {

// Exactly count digits at text[at ...], as a number.
std::optional<int> digitsAt(std::string_view text, std::size_t at, std::size_t count) {
  // The length is checked first, so the loop can't run past the text. Signs and spaces are
  // refused.
  if (at + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

std::optional<double> numberMember(const nlohmann::json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end() || !found->is_number()) return std::nullopt;
  const double value = found->get<double>();
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<UtcDateTime> readGpsdTime(std::string_view text) {
  // Four digits of the year, or five: the fields refuse such a year with
  // their own reason.
  const std::size_t dash = text.find('-');
  // Also refuses a text without a dash, since npos is greater than 5.
  if (dash < 4 || dash > 5) return std::nullopt;
  const auto year = digitsAt(text, 0, dash);
  // Below the calendar's last year, so that the date can be moved by the
  // hours of a zone.
  if (year && *year >= static_cast<int>(std::chrono::year::max())) return std::nullopt;
  const std::string_view rest = text.substr(dash);
  // "-MM-DDTHH:MM:SS", then fractions, then "Z".
  if (!year || rest.size() < 16 || rest[0] != '-' || rest[3] != '-' || rest[6] != 'T' || rest[9] != ':' ||
      rest[12] != ':')
    return std::nullopt;
  const auto month = digitsAt(rest, 1, 2), day = digitsAt(rest, 4, 2);
  const auto hour = digitsAt(rest, 7, 2), minute = digitsAt(rest, 10, 2), second = digitsAt(rest, 13, 2);
  if (!month || !day || !hour || !minute || !second) return std::nullopt;
  // The 15 characters of "-MM-DDTHH:MM:SS" are used up; the length check above left at least one
  // more for the "Z".
  std::string_view tail = rest.substr(15);
  if (tail.starts_with('.')) {
    tail.remove_prefix(1);
    // find_first_not_of gives npos when digits run to the end; min turns that into the length, and
    // the empty tail then fails the test for "Z".
    const std::size_t digits = std::min(tail.find_first_not_of("0123456789"), tail.size());
    if (digits == 0) return std::nullopt;
    tail.remove_prefix(digits);
  }
  if (tail != "Z") return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                                         std::chrono::day{static_cast<unsigned>(*day)}};
  // ok() refuses days such as 31 April. Second 60 is let through as a leap second and stored as
  // 59.
  if (!date.ok() || *hour > 23 || *minute > 59 || *second > 60) return std::nullopt;
  return UtcDateTime{*year, *month, *day, *hour, *minute, std::min(*second, 59)};
}

GpsdLine readGpsdLine(std::string_view line) {
  GpsdLine out;
  // With false the parser does not throw; broken JSON gives a discarded value, which is not an
  // object.
  const nlohmann::json object = nlohmann::json::parse(line, nullptr, false);
  if (!object.is_object()) return out;
  const auto kind = object.find("class");
  if (kind == object.end() || !kind->is_string()) return out;
  // From here on the line counts as gpsd's own, even if it brings no position.
  out.kind = GpsdLine::Kind::other;
  if (*kind != "TPV") return out;
  const auto mode = numberMember(object, "mode");
  if (!mode || *mode < 1.0) return out;  // mode 0: gpsd has not heard the receiver yet
  if (*mode < 2.0) {
    out.kind = GpsdLine::Kind::noFix;
    return out;
  }
  const auto lat = numberMember(object, "lat"), lon = numberMember(object, "lon");
  // A report with a missing or impossible coordinate stays "other": it shows that gpsd talks but
  // gives no fix.
  if (!lat || !lon || std::fabs(*lat) > 90.0 || std::fabs(*lon) > 180.0) return out;
  out.kind = GpsdLine::Kind::fix;
  out.fix = GpsFix{*lat, *lon, std::nullopt};
  // An unreadable time does not spoil the position; the fix merely stays undated.
  if (const auto time = object.find("time"); time != object.end() && time->is_string())
    out.fix.utc = readGpsdTime(time->get<std::string>());
  return out;
}

bool GpsdCollector::take(std::string_view bytes) {
  bytes_ += bytes.size();
  for (char c : bytes) {
    // Bytes after the line with a dated fix are dropped, so a caller that needs them must feed
    // smaller pieces, as GpsdFixStream does.
    if (dated_) break;
    if (c == '\n') {
      endOfLine();
      continue;
    }
    if (overlong_) continue;
    // Bounds the memory used by a stream without line ends. The rest of such a line is skipped up
    // to its newline, where endOfLine discards it.
    if (line_.size() >= kGpsdMaxLine) {
      overlong_ = true;
      line_.clear();
      continue;
    }
    line_ += c;
  }
  return dated_.has_value();
}

// Leaves line_ and overlong_ alone, because the start of the next line may already have been
// taken.
void GpsdCollector::startAfresh() {
  bytes_ = 0;
  sawGpsd_ = false;
  sawNoFix_ = false;
  dated_.reset();
  undated_.reset();
}

void GpsdCollector::endOfLine() {
  const bool overlong = overlong_;
  overlong_ = false;
  // A moved-from string has no guaranteed content, hence the clear() after it.
  std::string line = std::move(line_);
  line_.clear();
  if (overlong) return;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const GpsdLine read = readGpsdLine(line);
  if (read.kind == GpsdLine::Kind::refused) return;
  sawGpsd_ = true;
  if (read.kind == GpsdLine::Kind::noFix) sawNoFix_ = true;
  if (read.kind != GpsdLine::Kind::fix) return;
  // Only the first undated fix is kept, so later ones do not replace the one whose grace period is
  // running.
  if (read.fix.utc)
    dated_ = read.fix;
  else if (!undated_)
    undated_ = read.fix;
}

GpsReading collectGpsd(ByteChannel& channel, const std::string& sourceText,
                       std::chrono::steady_clock::time_point deadline, std::chrono::milliseconds wait) {
  using Clock = std::chrono::steady_clock;
  GpsdCollector collector;
  GpsReading out;
  // Equal to the deadline until an undated fix comes, so at first it does not shorten the wait.
  Clock::time_point takeUndatedAt = deadline;
  for (;;) {
    // Rounded up, so that a remaining 0.4 ms is waited for as 1 ms and does not end the loop
    // early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(std::min(deadline, takeUndatedAt) - Clock::now());
    if (left.count() <= 0) break;
    const ChannelRead got = channel.read(left);
    if (got.outcome == ChannelRead::Outcome::failed) {
      // Leaves the loop without returning: an undated fix received before the failure still wins
      // below, and the failure text is then cleared.
      out.failure = readFailedText(sourceText, got.reason);
      break;
    }
    const bool hadUndated = collector.undatedFix().has_value();
    if (collector.take(got.bytes)) break;
    // The grace period starts once, when the first undated fix appears; the overall deadline still
    // limits it.
    if (!hadUndated && collector.undatedFix()) takeUndatedAt = Clock::now() + kGpsdDateGrace;
  }
  out.fix = collector.datedFix() ? collector.datedFix() : collector.undatedFix();
  if (out.fix) {
    out.failure.clear();
    return out;
  }
  if (!out.failure.empty()) return out;
  out.failure = gpsdEndOfWaitText(collector, sourceText, wait);
  return out;
}

std::string gpsdEndOfWaitText(const GpsdCollector& collector, const std::string& sourceText,
                              std::chrono::milliseconds wait) {
  // Tested from the least heard to the most: no bytes, bytes that are not gpsd's, a receiver
  // without a fix, and last gpsd alone.
  if (collector.bytesReceived() == 0) return gpsdSilentText(sourceText, wait);
  if (!collector.sawGpsd()) return notGpsdText(sourceText, wait);
  if (collector.sawNoFix()) return noFixText(sourceText, wait);
  return noAnswerText(sourceText, wait);  // gpsd talks; its receiver does not
}

namespace {

class GpsdFixStream final : public FixStream {
 public:
  GpsdFixStream(std::unique_ptr<ByteChannel> channel, std::string sourceText)
      : channel_(std::move(channel)), sourceText_(std::move(sourceText)) {}

  // Returns a fix, a failure, or a reading with neither when the timeout ran out. Unread bytes and
  // a held undated fix stay for the next call.
  GpsReading next(std::chrono::milliseconds timeout) override {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + timeout;
    for (;;) {
      // What has come, byte by byte, so that the bytes after a fix are
      // kept for the next one.
      while (taken_ < received_.size()) {
        const bool hadUndated = collector_.undatedFix().has_value();
        // taken_ moves on even when a fix is handed out, so the next call resumes just after that
        // line.
        if (collector_.take(std::string_view(received_).substr(taken_++, 1))) return handOut(*collector_.datedFix());
        if (!hadUndated && collector_.undatedFix()) takeUndatedAt_ = Clock::now() + kGpsdDateGrace;
      }
      received_.clear();
      taken_ = 0;
      // Checked only when all received bytes are used up, so a dated fix among them is preferred.
      if (collector_.undatedFix() && Clock::now() >= takeUndatedAt_) return handOut(*collector_.undatedFix());
      const Clock::time_point until = collector_.undatedFix() ? std::min(end, takeUndatedAt_) : end;
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
      if (left.count() <= 0) return GpsReading{};
      ChannelRead got = channel_->read(left);
      if (got.outcome == ChannelRead::Outcome::failed) return GpsReading{std::nullopt, readFailedText(sourceText_, got.reason)};
      received_ = std::move(got.bytes);
    }
  }

  // Judges only what came since the last fix handed out, because startAfresh clears the
  // collector's counts.
  std::string silenceText(std::chrono::milliseconds wait) const override {
    return gpsdEndOfWaitText(collector_, sourceText_, wait);
  }

 private:
  GpsReading handOut(const GpsFix& fix) {
    collector_.startAfresh();
    return GpsReading{fix, {}};
  }

  std::unique_ptr<ByteChannel> channel_;
  std::string sourceText_;
  GpsdCollector collector_;
  std::string received_;    // the last part of the stream read
  std::size_t taken_ = 0;  // how much of it the collector has had
  // Has a meaning only while the collector holds an undated fix.
  std::chrono::steady_clock::time_point takeUndatedAt_;
};

}  // namespace

// Takes over the channel, which lives as long as the stream.
std::unique_ptr<FixStream> gpsdFixStream(std::unique_ptr<ByteChannel> channel, std::string sourceText) {
  return std::make_unique<GpsdFixStream>(std::move(channel), std::move(sourceText));
}

}  // namespace sunrise
