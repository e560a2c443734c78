#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "gps/gps_channel.h"
#include "gps/gps_fix.h"

// The program's own reader of gpsd's reports. gpsd answers a client that
// asks with ?WATCH={"enable":true,"json":true} with one JSON object a line:
// VERSION at once, then DEVICES and WATCH, then a TPV ("time, position,
// velocity") for every cycle of the receiver, with its mode (0 not seen
// yet, 1 no fix, 2 a 2-D fix, 3 a 3-D fix), lat and lon in degrees and,
// once the receiver knows the date, time as "2026-12-24T22:10:41.000Z".

namespace sunrise {

// What the program sends gpsd once connected.
inline constexpr std::string_view kGpsdWatchRequest = "?WATCH={\"enable\":true,\"json\":true}\n";

// The longest line taken; gpsd's longest objects (a sky view of many
// satellites) are a few kilobytes. A longer line is dropped whole.
inline constexpr std::size_t kGpsdMaxLine = 64 * 1024;

// "YYYY-MM-DDTHH:MM:SS" with optional fractions of the second, then "Z":
// the moment to the whole second, when the date and time are real ones (a
// leap second counts as the 59th). No value for anything else.
std::optional<UtcDateTime> readGpsdTime(std::string_view text);

// One line of gpsd's stream, read.
struct GpsdLine {
  enum class Kind {
    fix,       // a TPV with a 2-D or 3-D fix and a position within range
    noFix,     // a TPV whose mode says the receiver has no fix
    other,     // another object of gpsd's (VERSION, DEVICES, SKY, a TPV of mode 0 ...)
    refused,   // not a JSON object with a "class": not gpsd talking
  };
  Kind kind = Kind::refused;
  GpsFix fix;  // for fix; its utc when the TPV gave a valid time
};
GpsdLine readGpsdLine(std::string_view line);

// Gathers gpsd's bytes into lines and the lines into the first usable fix:
// one with its date at once; one without a date is kept, for the caller to
// take when no dated one follows.
class GpsdCollector {
 public:
  // Takes the next bytes. Returns true once a fix with its date is there.
  bool take(std::string_view bytes);

  std::optional<GpsFix> datedFix() const { return dated_; }
  std::optional<GpsFix> undatedFix() const { return undated_; }
  std::size_t bytesReceived() const { return bytes_; }
  bool sawGpsd() const { return sawGpsd_; }
  bool sawNoFix() const { return sawNoFix_; }
  // Forgets the fixes and what was heard, but keeps the line under way:
  // a stream's next fix is gathered from there.
  void startAfresh();

 private:
  void endOfLine();

  std::string line_;
  bool overlong_ = false;
  std::size_t bytes_ = 0;
  bool sawGpsd_ = false;
  bool sawNoFix_ = false;
  std::optional<GpsFix> dated_;
  std::optional<GpsFix> undated_;
};

// gpsd reports a position before the date when the receiver's cycle
// starts with GGA; a receiver that sends no RMC never gives one. A
// position without a date is taken when this much more time (two cycles
// of a receiver) brings none with it.
inline constexpr std::chrono::seconds kGpsdDateGrace{2};

// Why the collector has no fix at the end of the wait, as a reading says it.
std::string gpsdEndOfWaitText(const GpsdCollector& collector, const std::string& sourceText,
                              std::chrono::milliseconds wait);

// gpsd's reports on a channel connected and asked to watch, as a stream
// of fixes: each dated fix at once, one without a date when the grace
// brings no dated one.
std::unique_ptr<FixStream> gpsdFixStream(std::unique_ptr<ByteChannel> channel, std::string sourceText);

// Reads gpsd's reports from the channel, connected and asked to watch,
// until a fix or the deadline; wait is the whole wait, for the texts.
GpsReading collectGpsd(ByteChannel& channel, const std::string& sourceText,
                       std::chrono::steady_clock::time_point deadline, std::chrono::milliseconds wait);

}  // namespace sunrise
