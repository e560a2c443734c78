#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "gps/gps_fix.h"

// The program's own reader of NMEA 0183, the sentences a GPS receiver, a
// multiplexer or a chart plotter sends: "$" + talker and type + fields +
// "*" + two hex digits of checksum + CR LF, at most 82 characters. Only
// two sentences carry what the program needs: RMC (position, date and
// time) and GGA (position and time of day). Everything is checked; what is
// not exactly right is refused, never guessed at.

namespace sunrise {

// The longest sentence NMEA 0183 allows, from "$" to the CR LF inclusive.
inline constexpr std::size_t kNmeaMaxSentence = 82;

enum class NmeaKind {
  rmcFix,    // a valid RMC: position, date and time
  ggaFix,    // a valid GGA: position and time of day, no date
  noFix,     // a well-formed RMC or GGA that says the receiver has no fix
  other,     // a well-formed sentence of another kind or talker
  refused,   // not a well-formed sentence: checksum, length, characters, a field
};

struct NmeaSentence {
  NmeaKind kind = NmeaKind::refused;
  GpsFix fix;  // set for rmcFix and ggaFix
};

// Reads one line, without its line end (a trailing CR is allowed). The
// checksum is required. RMC needs status A and, when it gives a mode, one
// of A (autonomous), D (differential), P (precise), R or F (kinematic);
// GGA needs a fix quality from 1 to 5. Estimated, manual and simulated
// fixes count as no fix. The talkers are those of the satellite systems:
// GP, GN, GL, GA, GB. Latitude and longitude must be ddmm.mmm and
// dddmm.mmm with their letters, within 90 and 180 degrees; the time and
// the date must be real ones.
NmeaSentence readNmeaSentence(std::string_view line);

// Gathers received bytes into lines and the lines into the first usable
// fix: a valid RMC at once; a valid GGA when the next GGA comes without an
// RMC between them (a receiver that sends no RMC), or at the end of the
// wait. Lines longer than NMEA allows are dropped whole, up to their line
// end.
class NmeaCollector {
 public:
  // Takes the next bytes. Returns true once a fix is there.
  bool take(std::string_view bytes);
  // A line ends with the packet that carried it (UDP datagrams).
  bool endOfPacket();
  // The fix, once take() has returned true; at the end of the wait also a
  // GGA fix still waiting for its RMC.
  std::optional<GpsFix> fix() const;
  std::optional<GpsFix> fixAtEndOfWait() const;

  std::size_t bytesReceived() const { return bytes_; }
  bool sawNoFix() const { return sawNoFix_; }
  bool sawSentence() const { return sawSentence_; }

 private:
  bool endOfLine();

  std::string line_;
  bool overlong_ = false;
  std::size_t bytes_ = 0;
  bool sawNoFix_ = false;
  bool sawSentence_ = false;
  std::optional<GpsFix> fix_;
  std::optional<GpsFix> pendingGga_;
};

}  // namespace sunrise
