/*
 * Performs one reading of a source and words its failures. readGpsFix hands gpsd, TCP and Signal K
 * to their own readers; for the other kinds it opens a channel and lets collectNmea feed an
 * NmeaCollector until a fix is complete, the read fails or the deadline passes. The text functions
 * put the wait, written by secondsText, and the source or host into the message templates.
 */
#include "gps/gps_reader.h"

#include "gps/gps_channel.h"
#include "texts/texts.h"

namespace sunrise {

std::string secondsText(std::chrono::milliseconds wait) {
  const auto ms = wait.count();
  std::string text = std::to_string(ms / 1000);
  if (ms % 1000 != 0) {
    // Adding 1000 and cutting the first digit keeps leading zeros: 1050 ms leaves 50, then "1050",
    // "050" and, without the end zero, "05", hence "1,05". The remainder is not zero here, so the
    // loop stops at a digit before the text runs empty.
    std::string fraction = std::to_string(ms % 1000 + 1000).substr(1);
    while (fraction.back() == '0') fraction.pop_back();
    text += "," + fraction;
  }
  return fill(Text::secondsUnit, {text});
}

std::string cannotOpenText(const std::string& sourceText, const std::string& reason) {
  return fill(Text::gpsCannotOpen, {sourceText, reason});
}

std::string readFailedText(const std::string& sourceText, const std::string& reason) {
  return fill(Text::gpsReadFailed, {sourceText, reason});
}

std::string noAnswerText(const std::string& sourceText, std::chrono::milliseconds wait) {
  return fill(Text::gpsNoAnswer, {secondsText(wait), sourceText});
}

std::string noFixText(const std::string& sourceText, std::chrono::milliseconds wait) {
  return fill(Text::gpsNoFix, {secondsText(wait), sourceText});
}

std::string noValidDataText(const std::string& sourceText, std::chrono::milliseconds wait) {
  return fill(Text::gpsNoValidData, {secondsText(wait), sourceText});
}

std::string gpsdSilentText(const std::string& sourceText, std::chrono::milliseconds wait) {
  return fill(Text::gpsdSilent, {secondsText(wait), sourceText});
}

std::string notGpsdText(const std::string& sourceText, std::chrono::milliseconds wait) {
  return fill(Text::notGpsd, {sourceText, secondsText(wait)});
}

std::string notConnectedText(const std::string& sourceText, std::chrono::milliseconds wait) {
  return fill(Text::gpsdNotConnected, {secondsText(wait), sourceText});
}

std::string hostNotFoundInTimeText(const std::string& host, std::chrono::milliseconds wait) {
  return fill(Text::hostNotFoundInTime, {host, secondsText(wait)});
}

GpsReading collectNmea(ByteChannel& channel, const std::string& sourceText, std::chrono::milliseconds wait) {
  // The wait goes along beside the deadline because the failure texts name it whole, not what is
  // left of it.
  return collectNmea(channel, sourceText, std::chrono::steady_clock::now() + wait, wait);
}

GpsReading collectNmea(ByteChannel& channel, const std::string& sourceText,
                       std::chrono::steady_clock::time_point deadline, std::chrono::milliseconds wait) {
  using Clock = std::chrono::steady_clock;
  NmeaCollector collector;
  GpsReading out;
  for (;;) {
    // Rounded up, so that the last part of a millisecond is still waited for; rounded down it
    // would be 0 and end the loop early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    ChannelRead got = channel.read(left);
    if (got.outcome == ChannelRead::Outcome::failed) {
      // A failed read ends the reading at once, without asking the collector for a fix.
      out.failure = readFailedText(sourceText, got.reason);
      return out;
    }
    bool done = collector.take(got.bytes);
    // For a datagram the answer at its end decides; a part of a stream has no such end, and the
    // answer of take stands.
    if (got.outcome == ChannelRead::Outcome::packet) done = collector.endOfPacket();
    if (done) break;
  }
  // Reached both when a fix is complete and when the time is over.
  out.fix = collector.fixAtEndOfWait();
  if (out.fix) return out;
  // Told apart from least to most received: no bytes at all, then bytes with a sentence but no
  // fix, then bytes without a sentence.
  if (collector.bytesReceived() == 0)
    out.failure = noAnswerText(sourceText, wait);
  else if (collector.sawSentence())
    out.failure = noFixText(sourceText, wait);
  else
    out.failure = noValidDataText(sourceText, wait);
  return out;
}

GpsReading readGpsFix(const GpsSource& source, std::chrono::milliseconds wait) {
  if (source.kind == GpsSource::Kind::gpsd) return readGpsd(source, wait);
  if (source.kind == GpsSource::Kind::tcp) return readNmeaTcp(source, wait);
  if (source.kind == GpsSource::Kind::signalk) return readSignalk(source, wait);
  const std::string sourceText = gpsSourceText(source);
  std::string reason;
  const std::unique_ptr<ByteChannel> channel = openNmeaChannel(source, reason);
  if (!channel) return GpsReading{std::nullopt, cannotOpenText(sourceText, reason)};
  // The wait is counted from here, after the opening; the channel is destroyed on return.
  return collectNmea(*channel, sourceText, wait);
}

}  // namespace sunrise
