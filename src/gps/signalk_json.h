#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "gps/gps_fix.h"

// The program's own reader of what a Signal K server sends: its list of
// endpoints (GET /signalk), the messages of its WebSocket stream (a hello
// naming the vessel it serves as "self", then deltas: {"context":
// "vessels.…", "updates":[{"timestamp":"…Z","values":[{"path":
// "navigation.position","value":{"latitude":…,"longitude":…}}]}]}) and
// the values of its REST interface ({"value":…,"timestamp":"…Z"}).
// Positions are degrees, north and east positive; one whose latitude or
// longitude is not a finite number within ±90° and ±180° is refused.

namespace sunrise {

// The longest message or answer taken, a WebSocket message or an HTTP body.
inline constexpr std::size_t kSignalkMaxMessage = 1024 * 1024;

// Where a server's stream and REST interface are, as paths on the server
// that answered: the host in its list is the name the server knows itself
// by, which need not be reachable from here.
struct SignalkEndpoints {
  std::string httpPath;    // "/signalk/v1/api/" when the list gives none
  std::string streamPath;  // empty: the server offers no stream
};

// What the answer to GET /signalk says: the endpoints of version 1, or why
// not (not JSON, or JSON without them).
struct SignalkDiscovery {
  enum class Kind { endpoints, notJson, notSignalk };
  Kind kind = Kind::notJson;
  SignalkEndpoints endpoints;
};
SignalkDiscovery readSignalkDiscovery(std::string_view body);

// A position of the ship, with the moment of its update when that was a
// real one.
struct SignalkPosition {
  double latitude = 0.0;
  double longitude = 0.0;
  std::optional<UtcDateTime> timestamp;
};

// One message of the stream, or one REST value.
struct SignalkMessage {
  bool json = false;                         // false: not a JSON object at all
  std::optional<std::string> self;           // a hello: the context of the vessel served
  std::optional<SignalkPosition> position;   // the last valid navigation.position of the ship
  bool refusedPosition = false;              // a navigation.position whose value was refused
  std::optional<UtcDateTime> datetime;       // navigation.datetime of the ship, when real
};

// A message of the stream; a delta counts when its context is the ship
// ("vessels.self", the hello's self, or none given).
SignalkMessage readSignalkStreamMessage(std::string_view text, std::string_view self);

// The answer to GET …/vessels/self/navigation/position or …/datetime.
SignalkMessage readSignalkPositionValue(std::string_view body);
SignalkMessage readSignalkDatetimeValue(std::string_view body);

// What the program sends on the stream once the server has said hello.
inline constexpr std::string_view kSignalkSubscribe =
    R"({"context":"vessels.self","subscribe":[{"path":"navigation.position","period":1000},)"
    R"({"path":"navigation.datetime","period":1000}]})";

}  // namespace sunrise
