#include "report/tzif.h"

#include <algorithm>
#include <array>
#include <chrono>

#include <date/date.h>

namespace sunrise {

namespace {

// The bytes of a file, read from the front; every read checks that the
// bytes are there.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool has(std::uint64_t count) const { return count <= bytes_.size() - position_; }
  std::string_view take(std::size_t count) {
    const std::string_view part = bytes_.substr(position_, count);
    position_ += count;
    return part;
  }
  std::uint64_t unsignedValue(std::size_t count) {  // big-endian, count bytes
    std::uint64_t value = 0;
    for (const char c : take(count)) value = (value << 8) | static_cast<unsigned char>(c);
    return value;
  }
  void skip(std::uint64_t count) { position_ += static_cast<std::size_t>(count); }
  std::string_view rest() const { return bytes_.substr(position_); }

 private:
  std::string_view bytes_;
  std::size_t position_ = 0;
};

struct Header {
  char version = 0;
  std::uint64_t isUtCount = 0, isStdCount = 0, leapCount = 0, timeCount = 0, typeCount = 0, charCount = 0;
};

constexpr std::size_t kHeaderSize = 44;

std::optional<Header> readHeader(Reader& in) {
  if (!in.has(kHeaderSize)) return std::nullopt;
  if (in.take(4) != "TZif") return std::nullopt;
  Header h;
  h.version = in.take(1)[0];
  if (h.version < '2' || h.version > '4') return std::nullopt;
  in.skip(15);
  h.isUtCount = in.unsignedValue(4);
  h.isStdCount = in.unsignedValue(4);
  h.leapCount = in.unsignedValue(4);
  h.timeCount = in.unsignedValue(4);
  h.typeCount = in.unsignedValue(4);
  h.charCount = in.unsignedValue(4);
  return h;
}

// Bytes of a data block whose transition times are timeSize bytes long.
std::uint64_t blockSize(const Header& h, std::uint64_t timeSize) {
  return h.timeCount * (timeSize + 1) + h.typeCount * 6 + h.charCount + h.leapCount * (timeSize + 4) +
         h.isStdCount + h.isUtCount;
}

// Offsets of the zone database lie within a day, by the format's own bounds.
bool offsetInBounds(std::int64_t seconds) { return seconds >= -89999 && seconds <= 93599; }

// The POSIX rule's text, read from the front.
class RuleReader {
 public:
  explicit RuleReader(std::string_view text) : text_(text) {}

  bool atEnd() const { return position_ == text_.size(); }
  bool next(char c) {
    if (atEnd() || text_[position_] != c) return false;
    ++position_;
    return true;
  }
  bool peekDigit() const { return !atEnd() && text_[position_] >= '0' && text_[position_] <= '9'; }

  // A zone's abbreviation: three or more letters, or "<" three or more
  // letters, digits, "+" and "-" ">".
  bool name() {
    std::size_t length = 0;
    if (next('<')) {
      while (!atEnd() && text_[position_] != '>') {
        const char c = text_[position_];
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-') return false;
        ++position_;
        ++length;
      }
      return next('>') && length >= 3;
    }
    while (!atEnd() && letter(text_[position_])) {
      ++position_;
      ++length;
    }
    return length >= 3;
  }

  // A whole number of at most three digits, up to the largest.
  std::optional<int> number(int largest) {
    if (!peekDigit()) return std::nullopt;
    int value = 0;
    for (int digits = 0; peekDigit(); ++digits) {
      if (digits == 3) return std::nullopt;
      value = value * 10 + (text_[position_++] - '0');
    }
    if (value > largest) return std::nullopt;
    return value;
  }

  // [+|-]hh[:mm[:ss]] in seconds, the hours up to largestHours.
  std::optional<std::int32_t> signedTime(int largestHours) {
    int sign = 1;
    if (next('-')) {
      sign = -1;
    } else {
      next('+');
    }
    const std::optional<int> hours = number(largestHours);
    if (!hours) return std::nullopt;
    std::int32_t seconds = *hours * 3600;
    if (next(':')) {
      const std::optional<int> minutes = number(59);
      if (!minutes) return std::nullopt;
      seconds += *minutes * 60;
      if (next(':')) {
        const std::optional<int> rest = number(59);
        if (!rest) return std::nullopt;
        seconds += *rest;
      }
    }
    return sign * seconds;
  }

  std::optional<PosixZoneRule::Day> day() {
    PosixZoneRule::Day d;
    if (next('J')) {
      d.form = PosixZoneRule::Day::Form::JulianNoLeap;
      const std::optional<int> n = number(365);
      if (!n || *n < 1) return std::nullopt;
      d.day = *n;
    } else if (next('M')) {
      d.form = PosixZoneRule::Day::Form::MonthWeekDay;
      const std::optional<int> month = number(12);
      if (!month || *month < 1 || !next('.')) return std::nullopt;
      const std::optional<int> week = number(5);
      if (!week || *week < 1 || !next('.')) return std::nullopt;
      const std::optional<int> weekday = number(6);
      if (!weekday) return std::nullopt;
      d.month = *month;
      d.week = *week;
      d.day = *weekday;
    } else {
      d.form = PosixZoneRule::Day::Form::ZeroBased;
      const std::optional<int> n = number(365);
      if (!n) return std::nullopt;
      d.day = *n;
    }
    if (next('/')) {
      const std::optional<std::int32_t> time = signedTime(167);
      if (!time) return std::nullopt;
      d.timeSeconds = *time;
    }
    return d;
  }

 private:
  static bool letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

  std::string_view text_;
  std::size_t position_ = 0;
};

// Seconds from 1970 to the start (00:00) of the rule's day in the year.
std::int64_t dayStartSeconds(const PosixZoneRule::Day& d, int year) {
  using namespace date;
  const sys_days newYear{date::year{year} / January / 1};
  sys_days day;
  switch (d.form) {
    case PosixZoneRule::Day::Form::JulianNoLeap:
      // Counts 1 to 365 and never 29 February.
      day = newYear + days{d.day - 1 + (date::year{year}.is_leap() && d.day >= 60 ? 1 : 0)};
      break;
    case PosixZoneRule::Day::Form::ZeroBased:
      day = newYear + days{d.day};
      break;
    case PosixZoneRule::Day::Form::MonthWeekDay: {
      const date::month m{static_cast<unsigned>(d.month)};
      const date::weekday w{static_cast<unsigned>(d.day)};
      day = d.week == 5 ? sys_days{date::year{year} / m / w[last]}
                        : sys_days{date::year{year} / m / w[static_cast<unsigned>(d.week)]};
      break;
    }
  }
  return std::chrono::duration_cast<std::chrono::seconds>(day.time_since_epoch()).count();
}

}  // namespace

std::optional<PosixZoneRule> parsePosixZoneRule(std::string_view text) {
  RuleReader in(text);
  PosixZoneRule rule;
  if (!in.name()) return std::nullopt;
  const std::optional<std::int32_t> standard = in.signedTime(24);
  if (!standard) return std::nullopt;
  rule.standardOffset = -*standard;  // the rule counts hours west of Greenwich
  if (in.atEnd()) return rule;

  if (!in.name()) return std::nullopt;
  rule.hasSummer = true;
  rule.summerOffset = rule.standardOffset + 3600;
  if (!in.atEnd() && !in.next(',')) {
    const std::optional<std::int32_t> summer = in.signedTime(24);
    if (!summer || !in.next(',')) return std::nullopt;
    rule.summerOffset = -*summer;
  } else if (in.atEnd()) {
    return std::nullopt;  // summer time without its days
  }
  const std::optional<PosixZoneRule::Day> starts = in.day();
  if (!starts || !in.next(',')) return std::nullopt;
  const std::optional<PosixZoneRule::Day> ends = in.day();
  if (!ends || !in.atEnd()) return std::nullopt;
  rule.summerStarts = *starts;
  rule.summerEnds = *ends;
  return rule;
}

ZoneClock PosixZoneRule::at(std::int64_t utSeconds) const {
  const ZoneClock standard{standardOffset, false};
  if (!hasSummer) return standard;
  const ZoneClock summer{summerOffset, true};

  // The switches of the year around the moment and of the years on either
  // side (a switch may lie up to a week beyond its year); the last one not
  // after the moment gives the clock.
  using namespace date;
  const sys_days localDay = floor<days>(sys_seconds{std::chrono::seconds{utSeconds + standardOffset}});
  const int year = static_cast<int>(year_month_day{localDay}.year());
  struct Switch {
    std::int64_t at;
    bool toSummer;
  };
  std::array<Switch, 6> switches{};
  for (std::size_t i = 0; i < 3; ++i) {
    const int y = year - 1 + static_cast<int>(i);
    // The start is given in standard time, the end in summer time.
    switches[2 * i] = {dayStartSeconds(summerStarts, y) + summerStarts.timeSeconds - standardOffset, true};
    switches[2 * i + 1] = {dayStartSeconds(summerEnds, y) + summerEnds.timeSeconds - summerOffset, false};
  }
  // An end and a start at the same moment (summer time all year) leave
  // summer time on.
  std::sort(switches.begin(), switches.end(),
            [](const Switch& a, const Switch& b) { return a.at != b.at ? a.at < b.at : a.toSummer < b.toSummer; });
  const Switch* last = nullptr;
  for (const Switch& s : switches)
    if (s.at <= utSeconds) last = &s;
  if (last == nullptr) return switches.front().toSummer ? standard : summer;
  return last->toSummer ? summer : standard;
}

std::optional<TzifZone> TzifZone::parse(std::string_view bytes) {
  Reader in(bytes);
  const std::optional<Header> first = readHeader(in);
  if (!first || !in.has(blockSize(*first, 4))) return std::nullopt;
  in.skip(blockSize(*first, 4));  // the 32-bit data, for old readers
  const std::optional<Header> h = readHeader(in);
  if (!h || h->version != first->version) return std::nullopt;
  // Zones counting leap seconds keep another clock than Universal Time.
  if (h->leapCount != 0) return std::nullopt;
  if (h->typeCount == 0 || h->typeCount > 256 || h->charCount == 0) return std::nullopt;
  if ((h->isStdCount != 0 && h->isStdCount != h->typeCount) || (h->isUtCount != 0 && h->isUtCount != h->typeCount))
    return std::nullopt;
  if (!in.has(blockSize(*h, 8))) return std::nullopt;

  TzifZone zone;
  zone.transitions_.reserve(static_cast<std::size_t>(h->timeCount));
  for (std::uint64_t i = 0; i < h->timeCount; ++i) {
    const auto t = static_cast<std::int64_t>(in.unsignedValue(8));
    if (!zone.transitions_.empty() && t <= zone.transitions_.back()) return std::nullopt;
    zone.transitions_.push_back(t);
  }
  for (std::uint64_t i = 0; i < h->timeCount; ++i) {
    const auto type = static_cast<std::uint8_t>(in.unsignedValue(1));
    if (type >= h->typeCount) return std::nullopt;
    zone.typeAfter_.push_back(type);
  }
  for (std::uint64_t i = 0; i < h->typeCount; ++i) {
    const auto offset = static_cast<std::int32_t>(static_cast<std::uint32_t>(in.unsignedValue(4)));
    const std::uint64_t isSummer = in.unsignedValue(1);
    const std::uint64_t designation = in.unsignedValue(1);
    if (!offsetInBounds(offset) || isSummer > 1 || designation >= h->charCount) return std::nullopt;
    zone.types_.push_back({offset, isSummer == 1});
  }
  if (in.take(static_cast<std::size_t>(h->charCount)).back() != '\0') return std::nullopt;
  const std::string_view isStd = in.take(static_cast<std::size_t>(h->isStdCount));
  const std::string_view isUt = in.take(static_cast<std::size_t>(h->isUtCount));
  // Whether each type's transitions were given in standard time and in
  // Universal Time (which is standard time too): flags of 0 or 1.
  for (const char flag : isStd)
    if (flag != 0 && flag != 1) return std::nullopt;
  for (std::size_t i = 0; i < isUt.size(); ++i) {
    if (isUt[i] != 0 && isUt[i] != 1) return std::nullopt;
    if (isUt[i] == 1 && (isStd.empty() || isStd[i] != 1)) return std::nullopt;
  }

  // The footer: a line feed, the rule (perhaps empty), a line feed, and
  // nothing after it.
  const std::string_view footer = in.rest();
  if (footer.size() < 2 || footer.front() != '\n' || footer.back() != '\n') return std::nullopt;
  const std::string_view text = footer.substr(1, footer.size() - 2);
  if (text.find('\n') != std::string_view::npos) return std::nullopt;
  if (!text.empty()) {
    zone.footer_ = parsePosixZoneRule(text);
    if (!zone.footer_) return std::nullopt;
  }
  return zone;
}

std::optional<std::int64_t> TzifZone::lastTransition() const {
  if (transitions_.empty()) return std::nullopt;
  return transitions_.back();
}

ZoneClock TzifZone::at(std::int64_t utSeconds) const {
  if (transitions_.empty()) return footer_ ? footer_->at(utSeconds) : types_.front();
  // Before the first transition the first type holds.
  if (utSeconds < transitions_.front()) return types_.front();
  const auto after = std::upper_bound(transitions_.begin(), transitions_.end(), utSeconds);
  const auto index = static_cast<std::size_t>(after - transitions_.begin()) - 1;
  if (after == transitions_.end() && utSeconds > transitions_.back() && footer_) return footer_->at(utSeconds);
  return types_[typeAfter_[index]];
}

}  // namespace sunrise
