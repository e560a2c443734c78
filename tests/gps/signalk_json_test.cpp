/*
 * Checks the functions that turn Signal K JSON text into positions, times and paths, for stream
 * messages, the discovery document and single REST values. The tests pass literal JSON and look at
 * the returned struct, in which json tells whether the text was taken as a message at all,
 * position holds an accepted place, and refusedPosition marks one that was offered but rejected.
 * Stream texts mostly come from delta, which wraps value entries in one update, and kSelf is
 * passed to the reader as the ship's own context. No state is shared, so the tests can run in any
 * order.
 */
#include "gps/signalk_json.h"

#include <gtest/gtest.h>

namespace sunrise {
namespace {

constexpr std::string_view kSelf = "vessels.urn:mrn:signalk:uuid:c0d79334-4e25-4245-8892-54e8ccc8021d";

// The arguments go into the JSON raw. The context gets its quotes here, but the timestamp must
// bring its own, so that a test can also pass a bare 5 or null. The values are objects separated
// by commas, without the brackets.
std::string delta(std::string_view context, std::string_view values,
                  std::string_view timestamp = "\"2026-12-24T22:10:41.000Z\"") {
  return std::string(R"({"context":")") + std::string(context) + R"(","updates":[{"timestamp":)" +
         std::string(timestamp) + R"(,"values":[)" + std::string(values) + "]}]}";
}

TEST(SignalkMessages, PositionsOfTheShipOnly) {
  const std::string position = R"({"path":"navigation.position","value":{"latitude":68.977,"longitude":-33.5}})";
  struct Case {
    std::string text;
    bool taken;
  };
  // A message with no context counts as the ship's own, but a context that is not a string does
  // not. The untaken messages are still valid JSON, so json stays true for them.
  const Case cases[] = {
      {delta(kSelf, position), true},
      {delta("vessels.self", position), true},
      {R"({"updates":[{"values":[)" + position + "]}]}", true},
      {delta("vessels.urn:mrn:imo:mmsi:230099999", position), false},  // another ship, from AIS
      {delta("aircraft.urn:mrn:x", position), false},
      {R"({"context":5,"updates":[{"values":[)" + position + "]}]}", false},
  };
  for (const Case& c : cases) {
    const SignalkMessage message = readSignalkStreamMessage(c.text, kSelf);
    EXPECT_TRUE(message.json) << c.text;
    ASSERT_EQ(message.position.has_value(), c.taken) << c.text;
    if (!c.taken) continue;
    EXPECT_DOUBLE_EQ(message.position->latitude, 68.977);
    EXPECT_DOUBLE_EQ(message.position->longitude, -33.5);
  }
}

TEST(SignalkMessages, ValuesThatAreNotRealPositionsAreRefused) {
  // Numbers just out of range, strings, a boolean, a missing member and values that are not
  // objects. Each must set refusedPosition, which tells a bad position from no position at all.
  for (const char* value :
       {R"({"latitude":90.0001,"longitude":0})", R"({"latitude":0,"longitude":-180.5})",
        R"({"latitude":"68.9","longitude":33})", R"({"latitude":true,"longitude":33})",
        R"({"latitude":68.9})", R"("68.9,33")", "null",
        R"([68.9,33])"}) {
    const SignalkMessage message = readSignalkStreamMessage(
        delta(kSelf, std::string(R"({"path":"navigation.position","value":)") + value + "}"), kSelf);
    EXPECT_FALSE(message.position) << value;
    EXPECT_TRUE(message.refusedPosition) << value;
  }
  // The edges themselves are positions.
  const SignalkMessage edge = readSignalkStreamMessage(
      delta(kSelf, R"({"path":"navigation.position","value":{"latitude":-90,"longitude":180}})"), kSelf);
  ASSERT_TRUE(edge.position);
  EXPECT_EQ(edge.position->latitude, -90.0);
}

TEST(SignalkMessages, TheMomentOfTheUpdateAndTheReceiversClock) {
  // The two times differ on purpose: the position takes the timestamp of its update, 2027, and
  // datetime takes the navigation.datetime value, 2026, so mixing them up would show.
  const SignalkMessage both = readSignalkStreamMessage(
      delta(kSelf,
            R"({"path":"navigation.datetime","value":"2026-12-24T22:10:41.000Z"},)"
            R"({"path":"navigation.position","value":{"latitude":1,"longitude":2}})",
            "\"2027-01-01T00:00:00Z\""),
      kSelf);
  ASSERT_TRUE(both.position);
  EXPECT_EQ(both.position->timestamp, (UtcDateTime{2027, 1, 1, 0, 0, 0}));
  EXPECT_EQ(both.datetime, (UtcDateTime{2026, 12, 24, 22, 10, 41}));
  // A bad stamp costs only the timestamp, not the position. 30 February is well formed but is no
  // date of the calendar.
  for (const char* stamp : {"\"2026-02-30T00:00:00Z\"", "\"yesterday\"", "5", "null"}) {
    const SignalkMessage message = readSignalkStreamMessage(
        delta(kSelf, R"({"path":"navigation.position","value":{"latitude":1,"longitude":2}})", stamp), kSelf);
    ASSERT_TRUE(message.position) << stamp;
    EXPECT_FALSE(message.position->timestamp) << stamp;
  }
}

TEST(SignalkMessages, HelloAndBrokenMessages) {
  const SignalkMessage hello =
      readSignalkStreamMessage(R"({"name":"x","version":"2.23.0","self":"vessels.urn:x","roles":["main"]})", "");
  EXPECT_TRUE(hello.json);
  EXPECT_EQ(hello.self, "vessels.urn:x");
  EXPECT_FALSE(hello.position);
  // A number beyond a double's range is not read as infinity: the message
  // is not taken at all.
  for (const char* text : {"", "{", "[1,2]", "\"text\"", "{\"updates\":[", "\xff\xfe",
                           R"({"updates":[{"values":[{"path":"navigation.position","value":{"latitude":1e999}}]}]})"})
    EXPECT_FALSE(readSignalkStreamMessage(text, kSelf).json) << text;
  // Updates of the wrong shape carry nothing, without failing.
  for (const char* text : {R"({"updates":5})", R"({"updates":[5,{"values":"x"},{"values":[7,{"path":1}]}]})"}) {
    // Neither flag is set here: entries that never name navigation.position are passed over, not
    // counted as refused positions.
    const SignalkMessage message = readSignalkStreamMessage(text, kSelf);
    EXPECT_TRUE(message.json) << text;
    EXPECT_FALSE(message.position || message.refusedPosition) << text;
  }
}

TEST(SignalkDiscovery, EndpointsAsPathsOnTheServerThatAnswered) {
  const SignalkDiscovery found = readSignalkDiscovery(
      R"({"endpoints":{"v1":{"version":"2.23.0","signalk-http":"http://boat.example:3000/signalk/v1/api/",)"
      R"("signalk-ws":"ws://boat.example:3000/signalk/v1/stream"}},"server":{"id":"x"}})");
  ASSERT_EQ(found.kind, SignalkDiscovery::Kind::endpoints);
  EXPECT_EQ(found.endpoints.httpPath, "/signalk/v1/api/");
  EXPECT_EQ(found.endpoints.streamPath, "/signalk/v1/stream");

  // Without its own entry the HTTP path falls back to the usual one, while the stream path stays
  // empty, which tells that no stream was offered.
  const SignalkDiscovery restOnly = readSignalkDiscovery(R"({"endpoints":{"v1":{"version":"1.0.0"}}})");
  ASSERT_EQ(restOnly.kind, SignalkDiscovery::Kind::endpoints);
  EXPECT_EQ(restOnly.endpoints.httpPath, "/signalk/v1/api/");
  EXPECT_EQ(restOnly.endpoints.streamPath, "");

  // A path a request line cannot carry is not taken.
  const SignalkDiscovery odd = readSignalkDiscovery(
      R"({"endpoints":{"v1":{"signalk-ws":"ws://h/a b\r\nX: y","signalk-http":"http://h/api"}}})");
  EXPECT_EQ(odd.endpoints.streamPath, "");
  // The path in the document is "/api"; the closing slash is added.
  EXPECT_EQ(odd.endpoints.httpPath, "/api/");

  EXPECT_EQ(readSignalkDiscovery("<html>").kind, SignalkDiscovery::Kind::notJson);
  // All of these parse as JSON but have no object at endpoints.v1, hence notSignalk and not
  // notJson.
  for (const char* text : {"{}", "[]", R"({"endpoints":{"v2":{}}})", R"({"endpoints":{"v1":"x"}})"})
    EXPECT_EQ(readSignalkDiscovery(text).kind, SignalkDiscovery::Kind::notSignalk) << text;
}

TEST(SignalkRest, PositionAndDatetimeValues) {
  const SignalkMessage position = readSignalkPositionValue(
      R"({"value":{"longitude":23.53,"latitude":60.08},"$source":"nmea.GP","timestamp":"2027-01-03T07:56:01.000Z"})");
  ASSERT_TRUE(position.position);
  EXPECT_DOUBLE_EQ(position.position->latitude, 60.08);
  EXPECT_EQ(position.position->timestamp, (UtcDateTime{2027, 1, 3, 7, 56, 1}));
  EXPECT_TRUE(readSignalkPositionValue(R"({"value":{"latitude":95,"longitude":0}})").refusedPosition);
  // A reply without a value counts as a refused position, unlike a reply that is not JSON.
  EXPECT_TRUE(readSignalkPositionValue(R"({"timestamp":"2027-01-03T07:56:01Z"})").refusedPosition);
  EXPECT_FALSE(readSignalkPositionValue("Not found").json);
  // The fraction is cut, not rounded: 41.5 s gives 41.
  EXPECT_EQ(readSignalkDatetimeValue(R"({"value":"2026-12-24T22:10:41.5Z"})").datetime,
            (UtcDateTime{2026, 12, 24, 22, 10, 41}));
  EXPECT_FALSE(readSignalkDatetimeValue(R"({"value":1735078241})").datetime);
}

}  // namespace
}  // namespace sunrise
