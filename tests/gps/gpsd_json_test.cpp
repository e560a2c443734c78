/*
 * Tests the reading of gpsd's JSON reports from the smallest piece up: a time text, one line, a
 * byte stream cut into lines, and a whole reading over a channel. ScriptedChannel stands in for
 * the connection and hands out prepared reads, so no gpsd or socket is needed. The rule running
 * through the tests is that a dated fix ends a reading at once, an undated one is kept in case
 * nothing better comes, and a failure text says how far the exchange got.
 */
#include "gps/gpsd_json.h"

#include <gtest/gtest.h>

#include "scripted_channel.h"

namespace sunrise {
namespace {

using namespace std::chrono_literals;
using test::bytes;
using test::ScriptedChannel;

// Murmansk as gpsd reports it, 24 December 2026 at 22:10:41 UTC.
constexpr std::string_view kVersion =
    R"({"class":"VERSION","release":"3.22","rev":"3.22","proto_major":3,"proto_minor":14})";
constexpr std::string_view kDatedTpv =
    R"({"class":"TPV","device":"/dev/pts/1","mode":3,"time":"2026-12-24T22:10:41.000Z","ept":0.005,)"
    R"("lat":68.977000000,"lon":33.096333333,"altHAE":30.0000})";
// The same position as kDatedTpv but with no time, so tests can tell a fix that ends the wait from
// one that is only held.
constexpr std::string_view kUndatedTpv =
    R"({"class":"TPV","device":"/dev/pts/1","mode":3,"lat":68.977000000,"lon":33.096333333})";
constexpr std::string_view kNoFixTpv = R"({"class":"TPV","device":"/dev/pts/1","mode":1})";

// Ends the object with CR LF, so the collector has to cope with the CR before the line feed.
std::string line(std::string_view object) { return std::string(object) + "\r\n"; }

TEST(GpsdTime, OnlyRealMomentsInGpsdsForm) {
  struct Case {
    const char* text;
    std::optional<UtcDateTime> expected;
  };
  // Fractions of a second are dropped, not rounded, and a leap second is folded back: 23:59:60
  // becomes 23:59:59. Year 10000 still passes here, while 32767 is refused. Real dates matter too:
  // 29 February is taken in 2024 but not in 2025.
  const Case cases[] = {
      {"2026-12-24T22:10:41.000Z", UtcDateTime{2026, 12, 24, 22, 10, 41}},
      {"2026-12-24T22:10:41Z", UtcDateTime{2026, 12, 24, 22, 10, 41}},
      {"2024-02-29T00:00:00.5Z", UtcDateTime{2024, 2, 29, 0, 0, 0}},
      {"2016-12-31T23:59:60.000Z", UtcDateTime{2016, 12, 31, 23, 59, 59}},  // the leap second
      {"9999-12-31T23:59:59Z", UtcDateTime{9999, 12, 31, 23, 59, 59}},
      {"10000-01-01T00:00:00Z", UtcDateTime{10000, 1, 1, 0, 0, 0}},  // for the fields to refuse
      {"32767-01-01T00:00:00Z", std::nullopt},                        // past the calendar
      {"123456-01-01T00:00:00Z", std::nullopt},
      {"1970-01-01T00:00:00.000Z", UtcDateTime{1970, 1, 1, 0, 0, 0}},  // likewise
      {"2025-02-29T00:00:00Z", std::nullopt},
      {"2026-13-01T00:00:00Z", std::nullopt},
      {"2026-12-24T24:00:00Z", std::nullopt},
      {"2026-12-24T22:60:00Z", std::nullopt},
      {"2026-12-24T22:10:41", std::nullopt},       // no zone
      {"2026-12-24T22:10:41+03:00", std::nullopt},
      {"2026-12-24T22:10:41.Z", std::nullopt},
      {"2026-12-24 22:10:41Z", std::nullopt},
      {"26-12-24T22:10:41Z", std::nullopt},
      {"-2026-12-24T22:10:41Z", std::nullopt},
      {"2026-1-24T22:10:41Z", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(readGpsdTime(c.text), c.expected) << c.text;
}

TEST(GpsdLine, WhatEachLineSays) {
  using Kind = GpsdLine::Kind;
  struct Case {
    std::string_view line;
    Kind kind;
  };
  // A mode of 2 or 3 with a numeric position in range is a fix, mode 1 is an explicit noFix, and
  // mode 0 says nothing yet. The split between other and refused matters to the caller: other is a
  // gpsd object without a usable fix, refused is text that is not a JSON object with a string
  // class. The last row gives its length explicitly because it begins with a zero byte, which
  // would otherwise end the string.
  const Case cases[] = {
      {kDatedTpv, Kind::fix},
      {kUndatedTpv, Kind::fix},
      {R"({"class":"TPV","mode":2,"lat":-33.87,"lon":151.2})", Kind::fix},
      {kNoFixTpv, Kind::noFix},
      {kVersion, Kind::other},
      {R"({"class":"TPV","device":"/dev/pts/1","mode":0})", Kind::other},  // not heard yet
      {R"({"class":"TPV","mode":3})", Kind::other},                       // no position
      {R"({"class":"TPV","mode":3,"lat":91.0,"lon":33.0})", Kind::other},
      {R"({"class":"TPV","mode":3,"lat":68.9,"lon":-180.5})", Kind::other},
      {R"({"class":"TPV","mode":3,"lat":"68.9","lon":33.0})", Kind::other},
      {R"({"class":"TPV","mode":"3","lat":68.9,"lon":33.0})", Kind::other},
      {R"({"class":"TPV","mode":3,"lat":1e999,"lon":33.0})", Kind::refused},  // no JSON number
      {R"({"class":"SKY","satellites":[]})", Kind::other},
      {R"({"mode":3,"lat":68.9,"lon":33.0})", Kind::refused},  // no class: not gpsd's
      {R"({"class":3})", Kind::refused},
      {R"([{"class":"TPV"}])", Kind::refused},
      {R"({"class":"TPV","mode":3,"lat":68.9,)", Kind::refused},
      {"$GPRMC,221041.00,A,6858.620,N,03305.780,E,0.0,0.0,241226,,,A*6B", Kind::refused},
      {"", Kind::refused},
      {std::string_view("\x00\xff{", 3), Kind::refused},
  };
  for (const Case& c : cases) EXPECT_EQ(readGpsdLine(c.line).kind, c.kind) << c.line;

  const GpsdLine dated = readGpsdLine(kDatedTpv);
  EXPECT_DOUBLE_EQ(dated.fix.latitude, 68.977);
  EXPECT_DOUBLE_EQ(dated.fix.longitude, 33.096333333);
  EXPECT_EQ(dated.fix.utc, (UtcDateTime{2026, 12, 24, 22, 10, 41}));
  EXPECT_FALSE(readGpsdLine(kUndatedTpv).fix.utc);
  // A time that cannot be read costs the fix only its date; the position is still taken.
  EXPECT_FALSE(readGpsdLine(R"({"class":"TPV","mode":3,"lat":1,"lon":2,"time":"yesterday"})").fix.utc);
}

TEST(GpsdCollector, LinesInPiecesAndOverlongLinesDropped) {
  GpsdCollector collector;
  const std::string stream = line(kVersion) + line(kNoFixTpv) + line(kDatedTpv);
  bool done = false;
  // Feeding single bytes forces the collector to keep partial lines between calls. Each call
  // overwrites done, so the check below sees the answer to the final line feed, which completes
  // the dated TPV.
  for (char c : stream) done = collector.take(std::string_view(&c, 1));
  EXPECT_TRUE(done);
  EXPECT_TRUE(collector.sawNoFix());
  EXPECT_TRUE(collector.datedFix());

  // A TPV at the end of an overlong line is not one.
  GpsdCollector overlong;
  // The substr cuts off the CR LF, leaving the padding and the TPV as one unfinished line longer
  // than kGpsdMaxLine. JSON allows leading spaces, so length alone rules this line out. The line
  // feed that follows ends it without yielding a fix.
  EXPECT_FALSE(overlong.take(std::string(kGpsdMaxLine, ' ') + line(kDatedTpv).substr(0, kDatedTpv.size())));
  EXPECT_FALSE(overlong.take("\n"));
  // Dropping an overlong line must not spoil the next one.
  EXPECT_TRUE(overlong.take(line(kDatedTpv)));
}

TEST(CollectGpsd, WhyNothingWasTaken) {
  struct Case {
    const char* name;
    std::deque<ChannelRead> reads;
    std::string failure;
  };
  // Each row gets a little further than silence: VERSION alone proves gpsd is there but no
  // receiver has spoken, a mode 1 report proves the receiver works without a position, and a
  // foreign banner means the port belongs to something else. A failed read is reported with the
  // channel's own reason.
  const Case cases[] = {
      {"not a byte", {}, "Нет ответа от gpsd за 0,05 с (gpsd:h:2947): соединение установлено, но служба ничего не прислала"},
      {"gpsd, but no receiver", {bytes(line(kVersion))}, "Нет ответа от GPS за 0,05 с (gpsd:h:2947)"},
      {"no fix", {bytes(line(kVersion) + line(kNoFixTpv))},
       "GPS не определил место за 0,05 с: нет обсервации (gpsd:h:2947)"},
      {"another service", {bytes("SSH-2.0-OpenSSH_9.2\r\n")},
       "От источника GPS gpsd:h:2947 за 0,05 с не пришло ни одного сообщения gpsd: по этому адресу работает "
       "другая служба?"},
      {"closed", {ChannelRead{ChannelRead::Outcome::failed, {}, "gpsd закрыл соединение"}},
       "Ошибка чтения из источника GPS gpsd:h:2947: gpsd закрыл соединение"},
  };
  for (const Case& c : cases) {
    ScriptedChannel channel(c.reads);
    const GpsReading got = collectGpsd(channel, "gpsd:h:2947", std::chrono::steady_clock::now() + 50ms, 50ms);
    EXPECT_FALSE(got.fix) << c.name;
    EXPECT_EQ(got.failure, c.failure) << c.name;
  }
}

TEST(CollectGpsd, TheFirstDatedFixEndsTheWait) {
  ScriptedChannel channel({bytes(line(kVersion)), bytes(line(kUndatedTpv)), bytes(line(kDatedTpv)), bytes("more")});
  const GpsReading got = collectGpsd(channel, "gpsd:h:2947", std::chrono::steady_clock::now() + 60s, 60s);
  ASSERT_TRUE(got.fix);
  EXPECT_TRUE(got.fix->utc);
  // VERSION, the undated fix and the dated fix take one read each; the fourth scripted read must
  // stay unasked.
  EXPECT_EQ(channel.calls, 3);
}

TEST(CollectGpsd, AFixWithoutADateIsTakenWhenNoneFollows) {
  // Within the grace after it, or when gpsd closes meanwhile.
  ScriptedChannel quiet({bytes(line(kUndatedTpv))});
  const GpsReading graced = collectGpsd(quiet, "gpsd:h:2947", std::chrono::steady_clock::now() + 60s, 60s);
  ASSERT_TRUE(graced.fix);
  EXPECT_FALSE(graced.fix->utc);
  EXPECT_TRUE(graced.failure.empty());

  ScriptedChannel closing({bytes(line(kUndatedTpv)), ChannelRead{ChannelRead::Outcome::failed, {}, "закрыто"}});
  const GpsReading closed = collectGpsd(closing, "gpsd:h:2947", std::chrono::steady_clock::now() + 60s, 60s);
  // The held fix wins over the read error, so the failure text stays empty.
  ASSERT_TRUE(closed.fix);
  EXPECT_TRUE(closed.failure.empty());
}

}  // namespace
}  // namespace sunrise
