// Feeds arbitrary bytes to the NMEA reader as a receiver would send them,
// in pieces whose size the first byte gives (its high bit: each piece is a
// UDP datagram), and to the reader of gpsd's JSON reports as gpsd would
// send them, and puts every fix into the fields. The fuzzer stops on a
// crash, a sanitizer report, a sentence taken that is longer than NMEA
// allows, lacks its "$" or its checksum; a fix outside 90 and 180 degrees
// or on an impossible date; or field texts that the fields could not hold
// (minutes of 60, degrees beyond the pole, an impossible date, a year of
// more than four digits or before 1999).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gps/fix_fields.h"
#include "gps/gpsd_json.h"
#include "gps/nmea.h"
#include "input/text_number.h"

namespace {

using namespace sunrise;

void require(bool condition) {
  if (!condition) std::abort();
}

bool checksumHolds(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() < 4 || line.front() != '$' || line[line.size() - 3] != '*') return false;
  unsigned sum = 0;
  for (char c : line.substr(1, line.size() - 4)) sum ^= static_cast<unsigned char>(c);
  const std::string hex = std::string(line.substr(line.size() - 2));
  return std::strtoul(hex.c_str(), nullptr, 16) == sum;
}

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

bool realDate(int y, int m, int d) {
  const int days[] = {31, isLeap(y) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m >= 1 && m <= 12 && d >= 1 && d <= days[m - 1];
}

// firstYear and lastYear: the years the source can give.
void checkFix(const GpsFix& fix, int firstYear, int lastYear) {
  require(fix.latitude >= -90.0 && fix.latitude <= 90.0);
  require(fix.longitude >= -180.0 && fix.longitude <= 180.0);
  if (fix.utc) {
    const UtcDateTime& t = *fix.utc;
    require(realDate(t.year, t.month, t.day) && t.year >= firstYear && t.year <= lastYear);
    require(t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 59);
  }
  for (const char* zone : {"", "3", "-12", "12"}) {
    FieldTexts fields;
    fields.zone = zone;
    fields.summerTime = "1";
    const FixFilling got = fillFromFix(fields, fix);
    const FieldTexts& f = got.fields;
    const double latDeg = leadingValue(f.latitudeDegrees), lonDeg = leadingValue(f.longitudeDegrees);
    const double latMin = leadingValue(f.latitudeMinutes), lonMin = leadingValue(f.longitudeMinutes);
    require(f.latitudeMinutes.size() == 2 && f.longitudeMinutes.size() == 2);
    require(latMin >= 0 && latMin < 60 && lonMin >= 0 && lonMin < 60);
    require(latDeg + latMin / 60.0 <= 90.0 && lonDeg + lonMin / 60.0 <= 180.0);
    require(f.latitudeSide == "N" || f.latitudeSide == "S");
    require(f.longitudeSide == "E" || f.longitudeSide == "W");
    require(!f.zone.empty());
    if (fix.utc && got.dateRefusal.empty()) {
      const int year = static_cast<int>(leadingValue(f.year));
      require(realDate(year, static_cast<int>(leadingValue(f.month)), static_cast<int>(leadingValue(f.day))));
      require(f.year.size() == 4 && year >= kEarliestGpsYear);
    } else {
      require(f.day.empty() && f.month.empty() && f.year.empty());
    }
    require(!got.status.empty());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = (data[0] & 0x3fu) + 1;
  const bool datagrams = (data[0] & 0x80u) != 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  // Every line on its own.
  std::size_t start = 0;
  while (start <= bytes.size()) {
    const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    const std::string_view line = bytes.substr(start, end - start);
    const NmeaSentence s = readNmeaSentence(line);
    if (s.kind == NmeaKind::rmcFix || s.kind == NmeaKind::ggaFix) {
      require(line.size() <= kNmeaMaxSentence - (line.ends_with('\r') ? 1 : 2));
      require(checksumHolds(line));
      require(s.kind == NmeaKind::ggaFix || s.fix.utc.has_value());
      checkFix(s.fix, 1980, 2079);
    }
    const GpsdLine report = readGpsdLine(line);
    if (report.kind == GpsdLine::Kind::fix) checkFix(report.fix, 0, 99999);
    start = end + 1;
  }

  // The stream in pieces.
  NmeaCollector collector;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    bool done = collector.take(bytes.substr(at, piece));
    if (datagrams) done = collector.endOfPacket();
    if (done) break;
  }
  if (const auto fix = collector.fixAtEndOfWait()) checkFix(*fix, 1980, 2079);

  GpsdCollector gpsd;
  for (std::size_t at = 0; at < bytes.size(); at += piece)
    if (gpsd.take(bytes.substr(at, piece))) break;
  if (const auto fix = gpsd.datedFix()) checkFix(*fix, 0, 99999);
  if (const auto fix = gpsd.undatedFix()) checkFix(*fix, 0, 99999);
  return 0;
}
