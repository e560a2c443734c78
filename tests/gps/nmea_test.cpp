/*
 * Checks the way from received bytes to a usable fix. readNmeaSentence judges one line and sorts
 * it into an RMC fix, a GGA fix, no fix, other or refused. NmeaCollector gathers bytes into lines,
 * passes over what is no fix and decides when the reading may end; take and endOfPacket return
 * true at that point. An RMC ends it at once because it carries the date, while a GGA is held back
 * in the hope of one.
 */
#include "gps/nmea.h"

#include <gtest/gtest.h>

#include "nmea_sentences.h"

namespace sunrise {
namespace {

using test::kMurmanskGga;
using test::kMurmanskRmc;
using test::sentence;

TEST(Nmea, RmcGivesPositionDateAndTime) {
  // The carriage return stays on a line that is cut at the line feed, so the reader must accept it
  // behind the checksum.
  const NmeaSentence s = readNmeaSentence(sentence(kMurmanskRmc) + "\r");
  ASSERT_EQ(s.kind, NmeaKind::rmcFix);
  // The field packs degrees and minutes: 6858.620 is 68 degrees and 58.62 minutes, not 6858.62 of
  // anything.
  EXPECT_DOUBLE_EQ(s.fix.latitude, 68.0 + 58.62 / 60.0);
  EXPECT_DOUBLE_EQ(s.fix.longitude, 33.0 + 5.78 / 60.0);
  ASSERT_TRUE(s.fix.utc);
  EXPECT_EQ(*s.fix.utc, (UtcDateTime{2026, 12, 24, 9, 0, 41}));
}

TEST(Nmea, GgaGivesPositionWithoutDate) {
  // Longitude has three digits of degrees, so 15112.500 is 151° 12.5′. The sentence has a time but
  // no date, and a time alone gives no utc.
  const NmeaSentence s = readNmeaSentence(sentence("GNGGA,235959,3352.000,S,15112.500,W,2,10,1.0,5.0,M,,M,,"));
  ASSERT_EQ(s.kind, NmeaKind::ggaFix);
  EXPECT_DOUBLE_EQ(s.fix.latitude, -(33.0 + 52.0 / 60.0));
  EXPECT_DOUBLE_EQ(s.fix.longitude, -(151.0 + 12.5 / 60.0));
  EXPECT_FALSE(s.fix.utc);
}

TEST(Nmea, EveryTalkerOfTheSatelliteSystems) {
  for (const char* talker : {"GP", "GN", "GL", "GA", "GB"}) {
    // Only the two talker letters are replaced, and the checksum is computed anew, so the talker
    // alone decides the result.
    const std::string body = std::string(talker) + std::string(kMurmanskRmc.substr(2));
    EXPECT_EQ(readNmeaSentence(sentence(body)).kind, NmeaKind::rmcFix) << talker;
  }
  // Another talker, or another sentence, is well-formed but not used.
  EXPECT_EQ(readNmeaSentence(sentence("II" + std::string(kMurmanskRmc.substr(2)))).kind, NmeaKind::other);
  EXPECT_EQ(readNmeaSentence(sentence("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1")).kind, NmeaKind::other);
}

TEST(Nmea, NoFixIsNeverAFix) {
  struct Case {
    const char* name;
    std::string body;
  };
  // These lines are well-formed with a right checksum, which is what separates noFix from refused.
  // For RMC both the status and the mode at the end must agree: an A in the status does not help
  // when the mode is N, E or S.
  const Case cases[] = {
      {"RMC void", "GPRMC,090041.00,V,6858.620,N,03305.780,E,0.0,0.0,241226,,,N"},
      {"RMC void, empty fields", "GPRMC,090041.00,V,,,,,,,241226,,,N"},
      {"RMC valid status, mode not valid", "GPRMC,090041.00,A,6858.620,N,03305.780,E,0.0,0.0,241226,,,N"},
      {"RMC estimated", "GPRMC,090041.00,A,6858.620,N,03305.780,E,0.0,0.0,241226,,,E"},
      {"RMC simulated", "GPRMC,090041.00,A,6858.620,N,03305.780,E,0.0,0.0,241226,,,S"},
      {"GGA quality 0", "GPGGA,090041.00,6858.620,N,03305.780,E,0,00,,,M,,M,,"},
      {"GGA estimated (6)", "GPGGA,090041.00,6858.620,N,03305.780,E,6,08,0.9,12.0,M,18.0,M,,"},
  };
  for (const Case& c : cases) EXPECT_EQ(readNmeaSentence(sentence(c.body)).kind, NmeaKind::noFix) << c.name;
}

TEST(Nmea, DamagedOrImpossibleSentencesAreRefused) {
  const std::string good = sentence(kMurmanskRmc);
  std::string wrongSum = good;
  // The replacement is 0 or 1, whichever differs from the present digit, so the checksum is sure
  // to be wrong.
  wrongSum.back() = wrongSum.back() == '0' ? '1' : '0';
  std::string flipped = good;
  // Turns 68 degrees into 67, still a possible latitude, so nothing but the checksum can catch it.
  flipped[20] = '7';  // a digit of the latitude changed, checksum as it was
  struct Case {
    const char* name;
    std::string line;
  };
  // Most rows go through sentence(), so their checksum is right and the content itself must cause
  // the refusal. The NUL row gives its length, 21, because a string built from the bare literal
  // would end at the NUL.
  const Case cases[] = {
      {"wrong checksum", wrongSum},
      {"changed digit", flipped},
      {"no checksum", "$" + std::string(kMurmanskRmc)},
      {"checksum of one digit", good.substr(0, good.size() - 1)},
      {"checksum not hex", good.substr(0, good.size() - 2) + "G0"},
      {"no dollar", good.substr(1)},
      {"truncated", good.substr(0, 30)},
      {"empty", ""},
      {"NUL inside", sentence(std::string("GPRMC,090041.00,A,68\0", 21) + "58.620,N,03305.780,E,0.0,0.0,241226,,,A")},
      {"byte above ASCII", sentence("GPRMC,090041.00,A,6858.620,N,03305.780,E,0.0,0.0,241226,,,\xC0")},
      {"latitude above 90", sentence("GPRMC,090041.00,A,9100.000,N,03305.780,E,0.0,0.0,241226,,,A")},
      {"latitude 90 and a minute", sentence("GPRMC,090041.00,A,9000.010,N,03305.780,E,0.0,0.0,241226,,,A")},
      {"minutes 60", sentence("GPRMC,090041.00,A,6860.000,N,03305.780,E,0.0,0.0,241226,,,A")},
      {"longitude above 180", sentence("GPRMC,090041.00,A,6858.620,N,18000.100,E,0.0,0.0,241226,,,A")},
      {"longitude of two digits", sentence("GPRMC,090041.00,A,6858.620,N,3305.780,E,0.0,0.0,241226,,,A")},
      {"side letter lower case", sentence("GPRMC,090041.00,A,6858.620,n,03305.780,E,0.0,0.0,241226,,,A")},
      {"side missing", sentence("GPRMC,090041.00,A,6858.620,,03305.780,E,0.0,0.0,241226,,,A")},
      {"minus sign", sentence("GPRMC,090041.00,A,-6858.620,N,03305.780,E,0.0,0.0,241226,,,A")},
      {"30 February", sentence("GPRMC,090041.00,A,6858.620,N,03305.780,E,0.0,0.0,300226,,,A")},
      {"29 February of a common year", sentence("GPRMC,090041.00,A,6858.620,N,03305.780,E,0.0,0.0,290226,,,A")},
      {"month 13", sentence("GPRMC,090041.00,A,6858.620,N,03305.780,E,0.0,0.0,241326,,,A")},
      {"hour 24", sentence("GPRMC,240041.00,A,6858.620,N,03305.780,E,0.0,0.0,241226,,,A")},
      {"no date", sentence("GPRMC,090041.00,A,6858.620,N,03305.780,E,0.0,0.0,,,,A")},
      {"too few fields", sentence("GPRMC,090041.00,A,6858.620,N,03305.780,E")},
      {"GGA without a time", sentence("GPGGA,,6858.620,N,03305.780,E,1,08,0.9,12.0,M,18.0,M,,")},
      {"GGA quality not a digit", sentence("GPGGA,090041.00,6858.620,N,03305.780,E,X,08,0.9,12.0,M,18.0,M,,")},
  };
  for (const Case& c : cases) EXPECT_EQ(readNmeaSentence(c.line).kind, NmeaKind::refused) << c.name;
}

TEST(Nmea, LongestSentenceIsTakenOneMoreIsNot) {
  // 80 characters and CR LF are NMEA's 82; the spare room goes into the
  // fraction of the speed field.
  auto withLength = [](std::size_t length) {
    std::string body = "GPRMC,090041.00,A,6858.620,N,03305.780,E,0.";
    const std::string tail = ",0.0,241226,,,A";
    // The 4 are the dollar, the star and the two checksum digits. For 80 characters that leaves 80
    // - 4 - 43 - 15 = 18 zeros. A length below 62 would wrap around, as the arithmetic is
    // unsigned.
    body += std::string(length - 4 - body.size() - tail.size(), '0') + tail;
    return sentence(body);
  };
  ASSERT_EQ(withLength(80).size(), 80u);
  EXPECT_EQ(readNmeaSentence(withLength(80)).kind, NmeaKind::rmcFix);
  // The checksum is right here too, so the length is the one reason for the refusal.
  EXPECT_EQ(readNmeaSentence(withLength(81)).kind, NmeaKind::refused);
}

TEST(NmeaCollector, RmcEndsTheReadingAtOnce) {
  NmeaCollector c;
  EXPECT_TRUE(c.take("GSV garbage\r\n" + sentence(kMurmanskRmc) + "\r\n"));
  ASSERT_TRUE(c.fix());
  EXPECT_TRUE(c.fix()->utc);
}

TEST(NmeaCollector, VoidFixBeforeAGoodOneIsPassedOver) {
  NmeaCollector c;
  EXPECT_FALSE(c.take(sentence("GPRMC,090040.00,V,,,,,,,241226,,,N") + "\r\n"));
  EXPECT_TRUE(c.sawNoFix());
  EXPECT_TRUE(c.take(sentence(kMurmanskRmc) + "\r\n"));
  // Second 41 belongs to the later sentence; the void one was sent at second 40.
  EXPECT_EQ(c.fix()->utc->second, 41);
}

TEST(NmeaCollector, GgaWaitsForItsRmcThenForTheNextGga) {
  NmeaCollector withRmc;
  EXPECT_FALSE(withRmc.take(sentence(kMurmanskGga) + "\r\n"));
  EXPECT_TRUE(withRmc.take(sentence(kMurmanskRmc) + "\r\n"));
  EXPECT_TRUE(withRmc.fix()->utc) << "the RMC of the same second gives the date";

  NmeaCollector ggaOnly;
  EXPECT_FALSE(ggaOnly.take(sentence(kMurmanskGga) + "\r\n"));
  // While the GGA is held, fix() stays empty and fixAtEndOfWait() already offers it. A caller that
  // runs out of time must ask the second one.
  EXPECT_FALSE(ggaOnly.fix());
  EXPECT_TRUE(ggaOnly.fixAtEndOfWait()) << "at the end of the wait the GGA is used";
  // A second GGA without an RMC in between ends the wait, and the fix then has no date.
  EXPECT_TRUE(ggaOnly.take(sentence(kMurmanskGga) + "\r\n"));
  EXPECT_FALSE(ggaOnly.fix()->utc);
}

TEST(NmeaCollector, OverlongLineIsDroppedUpToItsEnd) {
  NmeaCollector c;
  // A good sentence glued behind 100 bytes of noise on one line is lost
  // with the line, and the next line is read again.
  EXPECT_FALSE(c.take(std::string(100, 'x') + sentence(kMurmanskRmc) + "\r\n"));
  // The dropped line must leave nothing behind, neither a finished fix nor a held one.
  EXPECT_FALSE(c.fixAtEndOfWait());
  EXPECT_TRUE(c.take(sentence(kMurmanskRmc) + "\r\n"));
}

TEST(NmeaCollector, SentenceSplitAcrossReadsOrByteByByte) {
  NmeaCollector c;
  const std::string line = sentence(kMurmanskRmc) + "\r\n";
  // The loop stops before the line feed: even with the checksum and the carriage return in, the
  // line is not complete.
  for (std::size_t i = 0; i + 1 < line.size(); ++i) EXPECT_FALSE(c.take(line.substr(i, 1)));
  EXPECT_TRUE(c.take(line.substr(line.size() - 1)));
}

TEST(NmeaCollector, DatagramEndsItsLine) {
  NmeaCollector c;
  EXPECT_FALSE(c.take(sentence(kMurmanskRmc)));
  // The datagram has no line end, so endOfPacket must treat the collected text as a whole line.
  EXPECT_TRUE(c.endOfPacket());
  // A datagram cut short does not join the next one.
  NmeaCollector cut;
  const std::string line = sentence(kMurmanskRmc);
  cut.take(line.substr(0, 20));
  EXPECT_FALSE(cut.endOfPacket());
  // The two halves would make a good sentence if joined. The false below shows that endOfPacket
  // cleared the first half.
  cut.take(line.substr(20));
  EXPECT_FALSE(cut.endOfPacket());
}

}  // namespace
}  // namespace sunrise
