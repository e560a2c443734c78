/*
 * Reads GPS positions out of a stream of NMEA 0183 bytes. NmeaCollector gathers bytes into lines,
 * and each finished line passes through readNmeaSentence, which checks its frame and checksum
 * before readRmc or readGga interprets the fields. An RMC fix carries a date and is taken at once,
 * while a first GGA fix is held back in case a dated one follows. Once a fix is set it stays, and
 * later input does not change it.
 */
#include "gps/nmea.h"

#include <array>
#include <vector>

namespace sunrise {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<int> hexDigit(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

// The whole text as digits, at most nine of them.
std::optional<int> digitsValue(std::string_view text) {
  // Nine digits, at most 999999999, fit a 32-bit int, so the sum below cannot overflow.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (!isDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// "ddmm.mmm" (degreeDigits = 2) or "dddmm.mmm" (3): whole degrees, whole
// minutes and an optional decimal fraction of the minute, as decimal
// degrees. No value when the form is wrong or the minutes reach 60.
std::optional<double> angle(std::string_view text, std::size_t degreeDigits) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  // The fixed width is what tells degrees from minutes, so leading zeros are required. With two
  // degree digits "5930.500" splits into 59 and 30, the fraction adds 0.5, and the result is 59 +
  // 30.5 / 60 = 59.50833.
  if (whole.size() != degreeDigits + 2) return std::nullopt;
  const auto degrees = digitsValue(whole.substr(0, degreeDigits));
  const auto minutes = digitsValue(whole.substr(degreeDigits));
  if (!degrees || !minutes || *minutes >= 60) return std::nullopt;
  double fraction = 0.0;
  if (point != std::string_view::npos) {
    const std::string_view decimals = text.substr(point + 1);
    if (decimals.empty() || decimals.size() > 6) return std::nullopt;
    double scale = 1.0;
    for (char c : decimals) {
      if (!isDigit(c)) return std::nullopt;
      scale /= 10.0;
      fraction += (c - '0') * scale;
    }
  }
  return *degrees + (*minutes + fraction) / 60.0;
}

std::optional<double> latitude(std::string_view value, std::string_view side) {
  const auto a = angle(value, 2);
  // The limit is tested on the finished angle, so "9000.000" passes and "9000.001" does not.
  if (!a || *a > 90.0) return std::nullopt;
  if (side == "N") return *a;
  if (side == "S") return -*a;
  return std::nullopt;
}

std::optional<double> longitude(std::string_view value, std::string_view side) {
  const auto a = angle(value, 3);
  if (!a || *a > 180.0) return std::nullopt;
  if (side == "E") return *a;
  if (side == "W") return -*a;
  return std::nullopt;
}

struct TimeOfDay {
  int hour, minute, second;
};

// "hhmmss" with an optional decimal fraction of the second, which is dropped.
std::optional<TimeOfDay> timeOfDay(std::string_view text) {
  const std::size_t point = text.find('.');
  if (point != std::string_view::npos) {
    const std::string_view decimals = text.substr(point + 1);
    if (decimals.empty()) return std::nullopt;
    for (char c : decimals)
      if (!isDigit(c)) return std::nullopt;
    // The fraction is cut off only after its digits were checked: "123519.25" gives 12:35:19,
    // while "123519.x" is refused.
    text = text.substr(0, point);
  }
  if (text.size() != 6) return std::nullopt;
  const auto h = digitsValue(text.substr(0, 2));
  const auto m = digitsValue(text.substr(2, 2));
  const auto s = digitsValue(text.substr(4, 2));
  if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
  return TimeOfDay{*h, *m, *s};
}

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already be 1 ... 12, as it indexes the table; date checks that before calling.
int daysInMonth(int year, int month) {
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeap(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// "ddmmyy"; the two-digit year is taken in 1980 ... 2079, the years GPS
// has existed and the next decades.
std::optional<UtcDateTime> date(std::string_view text) {
  if (text.size() != 6) return std::nullopt;
  const auto d = digitsValue(text.substr(0, 2));
  const auto m = digitsValue(text.substr(2, 2));
  const auto y = digitsValue(text.substr(4, 2));
  if (!d || !m || !y || *m < 1 || *m > 12) return std::nullopt;
  const int year = *y >= 80 ? 1900 + *y : 2000 + *y;
  // Needs the full year for February: "290200" is accepted because 2000 is a leap year, "290201"
  // is not.
  if (*d < 1 || *d > daysInMonth(year, *m)) return std::nullopt;
  UtcDateTime when;
  when.year = year;
  when.month = *m;
  when.day = *d;
  return when;
}

// Empty fields are kept, so every field stays at its fixed index: "A,,B" gives three. The views
// point into body and are valid only as long as its characters are.
std::vector<std::string_view> splitFields(std::string_view body) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = body.find(',', start);
    fields.push_back(body.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return fields;
}

bool knownTalker(std::string_view talker) {
  for (std::string_view t : {"GP", "GN", "GL", "GA", "GB"})
    if (talker == t) return true;
  return false;
}

// $--RMC,time,status,lat,N/S,lon,E/W,speed,course,date,variation,E/W[,mode[,navigational status]]
NmeaSentence readRmc(const std::vector<std::string_view>& f) {
  NmeaSentence out;
  // The counts include the address in f[0]: 12 fields without a mode, 13 with it, 14 with the
  // navigational status, which is not looked at.
  if (f.size() < 12 || f.size() > 14) return out;
  const bool modeValid = f.size() < 13 || f[12] == "A" || f[12] == "D" || f[12] == "P" || f[12] == "R" ||
                         f[12] == "F";
  // Decided before the position is read: a receiver without a fix may leave those fields empty,
  // and that must count as no fix, not as a damaged sentence.
  if (f[2] != "A" || !modeValid) {
    out.kind = NmeaKind::noFix;
    return out;
  }
  const auto lat = latitude(f[3], f[4]);
  const auto lon = longitude(f[5], f[6]);
  const auto time = timeOfDay(f[1]);
  auto when = date(f[9]);
  // One bad field drops the whole sentence; out is still untouched here and comes back as refused.
  if (!lat || !lon || !time || !when) return out;
  when->hour = time->hour;
  when->minute = time->minute;
  when->second = time->second;
  out.kind = NmeaKind::rmcFix;
  out.fix = GpsFix{*lat, *lon, when};
  return out;
}

// $--GGA,time,lat,N/S,lon,E/W,quality,satellites,hdop,altitude,M,separation,M,age,station
NmeaSentence readGga(const std::vector<std::string_view>& f) {
  NmeaSentence out;
  if (f.size() != 15) return out;
  const auto quality = digitsValue(f[6]);
  if (!quality) return out;
  if (*quality < 1 || *quality > 5) {
    out.kind = NmeaKind::noFix;
    return out;
  }
  const auto lat = latitude(f[2], f[3]);
  const auto lon = longitude(f[4], f[5]);
  // GGA has a time but no date, so the time is only checked for form and the fix goes out without
  // utc.
  if (!lat || !lon || !timeOfDay(f[1])) return out;
  out.kind = NmeaKind::ggaFix;
  out.fix = GpsFix{*lat, *lon, std::nullopt};
  return out;
}

}  // namespace

NmeaSentence readNmeaSentence(std::string_view line) {
  const NmeaSentence refused;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // The sentence and its CR LF within NMEA's 82 characters.
  if (line.size() + 2 > kNmeaMaxSentence || line.size() < 4 || line.front() != '$') return refused;
  // The last three characters must be "*" and two hex digits. The minimum length of 4 keeps star
  // at 1 or more, so the body's length below cannot wrap round.
  const std::size_t star = line.size() - 3;
  if (line[star] != '*') return refused;
  const auto high = hexDigit(line[star + 1]);
  const auto low = hexDigit(line[star + 2]);
  if (!high || !low) return refused;
  const std::string_view body = line.substr(1, star - 1);
  unsigned sum = 0;
  for (char c : body) {
    const auto u = static_cast<unsigned char>(c);
    // Printable ASCII only; "$", "*" and "!" only as delimiters.
    if (u < 0x20 || u > 0x7e || c == '$' || c == '*' || c == '!') return refused;
    // The checksum is the XOR of the characters between "$" and "*", both left out.
    sum ^= u;
  }
  if (sum != static_cast<unsigned>(*high * 16 + *low)) return refused;

  const std::vector<std::string_view> fields = splitFields(body);
  const std::string_view address = fields.front();
  // Two characters of talker and three of sentence type; other lengths, as in proprietary
  // sentences, are refused even when the checksum is right.
  if (address.size() != 5) return refused;
  NmeaSentence other;
  // An intact sentence of no use here is told apart from a refused one, since it still shows that
  // a receiver is talking.
  other.kind = NmeaKind::other;
  if (!knownTalker(address.substr(0, 2))) return other;
  const std::string_view type = address.substr(2);
  if (type == "RMC") return readRmc(fields);
  if (type == "GGA") return readGga(fields);
  return other;
}

bool NmeaCollector::take(std::string_view bytes) {
  for (char c : bytes) {
    // Bytes after the one that completed the fix are neither read nor counted.
    if (fix_) return true;
    ++bytes_;
    if (c == '\n') {
      endOfLine();
      continue;
    }
    if (overlong_) continue;
    if (line_.size() >= kNmeaMaxSentence) {
      // Stops line_ from growing without limit when no line end comes. The rest is skipped up to
      // the next "\n", where endOfLine drops the line and clears the flag.
      overlong_ = true;
      line_.clear();
      continue;
    }
    line_.push_back(c);
  }
  return fix_.has_value();
}

bool NmeaCollector::endOfPacket() {
  // A datagram may end without a line end, so its last sentence is closed here, and an unfinished
  // one cannot run into the next packet. Chunks of a serial line can break off in mid-sentence and
  // must not be closed this way.
  if (!line_.empty() || overlong_) endOfLine();
  return fix_.has_value();
}

bool NmeaCollector::endOfLine() {
  const bool wasOverlong = overlong_;
  overlong_ = false;
  const std::string line = std::move(line_);
  // A moved-from string has no guaranteed content, so it is emptied before the next line. This and
  // the flag's reset come before the early return.
  line_.clear();
  if (wasOverlong || fix_) return fix_.has_value();
  const NmeaSentence sentence = readNmeaSentence(line);
  switch (sentence.kind) {
    case NmeaKind::rmcFix:
      sawSentence_ = true;
      fix_ = sentence.fix;
      break;
    case NmeaKind::ggaFix:
      sawSentence_ = true;
      // A second GGA without an RMC between them: the receiver sends none.
      if (pendingGga_) fix_ = sentence.fix;
      // The newest GGA position is kept for fixAtEndOfWait in case the wait ends before another
      // sentence settles it.
      pendingGga_ = sentence.fix;
      break;
    case NmeaKind::noFix:
      sawSentence_ = true;
      sawNoFix_ = true;
      break;
    case NmeaKind::other:
      sawSentence_ = true;
      break;
    // Leaves sawSentence_ alone, so input of nothing but damaged sentences stays recognisable.
    case NmeaKind::refused:
      break;
  }
  return fix_.has_value();
}

std::optional<GpsFix> NmeaCollector::fix() const { return fix_; }

// A single GGA is enough once no time is left to wait for a date; that fix has no utc.
std::optional<GpsFix> NmeaCollector::fixAtEndOfWait() const { return fix_ ? fix_ : pendingGga_; }

}  // namespace sunrise
