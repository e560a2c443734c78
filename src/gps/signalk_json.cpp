/*
 * Turns a Signal K server's JSON into plain structs: the paths to ask for, and the position and
 * time of the ship. The type of a value is checked before it is used, and what does not fit is
 * left out or marked in the result. The stream reader and the position reader share takePosition,
 * so both apply the same limits, and times go through readGpsdTime. No state is kept between
 * calls: the vessel's name from a hello has to come back in as self.
 */
#include "gps/signalk_json.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "gps/gpsd_json.h"

namespace sunrise {

namespace {

using Json = nlohmann::json;

// The path of a URL ("ws://host:3000/signalk/v1/stream" gives
// "/signalk/v1/stream"), when it is one a request can carry.
std::optional<std::string> urlPath(const Json& url) {
  if (!url.is_string()) return std::nullopt;
  const std::string& text = url.get_ref<const std::string&>();
  const std::size_t scheme = text.find("://");
  if (scheme == std::string::npos) return std::nullopt;
  const std::size_t slash = text.find('/', scheme + 3);
  if (slash == std::string::npos) return std::string("/");
  std::string path = text.substr(slash);
  // In a request line a space or a line break would cut the path short. Bytes beyond ASCII are
  // refused too, whether char is signed or not.
  if (path.size() > 1024) return std::nullopt;
  for (char c : path)
    if (c <= ' ' || c > '~') return std::nullopt;
  return path;
}

// The limit itself passes: a latitude of 90 is taken, 90.5 is not. A number written as a string is
// refused.
std::optional<double> degrees(const Json& object, const char* name, double limit) {
  const auto found = object.find(name);
  if (found == object.end() || !found->is_number()) return std::nullopt;
  const double value = found->get<double>();
  if (!std::isfinite(value) || std::fabs(value) > limit) return std::nullopt;
  return value;
}

std::optional<UtcDateTime> moment(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  return readGpsdTime(value.get_ref<const std::string&>());
}

// A value of navigation.position into out, with the moment of its update.
void takePosition(const Json& value, const std::optional<UtcDateTime>& timestamp, SignalkMessage& out) {
  // A refusal leaves an earlier position of the same message in place, so position and
  // refusedPosition can both be set.
  if (!value.is_object()) {
    out.refusedPosition = true;
    return;
  }
  const auto latitude = degrees(value, "latitude", 90.0), longitude = degrees(value, "longitude", 180.0);
  if (!latitude || !longitude) {
    out.refusedPosition = true;
    return;
  }
  out.position = SignalkPosition{*latitude, *longitude, timestamp};
}

// The false turns parse exceptions off: bad JSON gives a discarded value, which is not an object
// either, so one is_object check covers both.
Json parsed(std::string_view text) { return Json::parse(text, nullptr, false); }

}  // namespace

// kind moves on as the checks pass, from notJson to notSignalk to endpoints, and an early return
// leaves it at the last stage reached.
SignalkDiscovery readSignalkDiscovery(std::string_view body) {
  SignalkDiscovery out;
  const Json root = parsed(body);
  if (root.is_discarded()) return out;
  out.kind = SignalkDiscovery::Kind::notSignalk;
  if (!root.is_object()) return out;
  const auto endpoints = root.find("endpoints");
  if (endpoints == root.end() || !endpoints->is_object()) return out;
  const auto v1 = endpoints->find("v1");
  if (v1 == endpoints->end() || !v1->is_object()) return out;
  out.kind = SignalkDiscovery::Kind::endpoints;
  // Set first, so that a missing or unusable URL leaves this default; streamPath has none and
  // stays empty.
  out.endpoints.httpPath = "/signalk/v1/api/";
  if (const auto http = v1->find("signalk-http"); http != v1->end())
    if (auto path = urlPath(*http)) out.endpoints.httpPath = std::move(*path);
  // Lets a further path be appended directly: "/signalk/v1/api" becomes "/signalk/v1/api/".
  if (!out.endpoints.httpPath.ends_with('/')) out.endpoints.httpPath += '/';
  if (const auto ws = v1->find("signalk-ws"); ws != v1->end())
    if (auto path = urlPath(*ws)) out.endpoints.streamPath = std::move(*path);
  return out;
}

SignalkMessage readSignalkStreamMessage(std::string_view text, std::string_view self) {
  SignalkMessage out;
  const Json root = parsed(text);
  if (!root.is_object()) return out;
  out.json = true;
  if (const auto hello = root.find("self"); hello != root.end() && hello->is_string())
    out.self = hello->get<std::string>();
  if (const auto context = root.find("context"); context != root.end()) {
    if (!context->is_string()) return out;
    const std::string& name = context->get_ref<const std::string&>();
    // An empty self matches no name, so without a hello only "vessels.self" counts among the named
    // contexts. A delta of another vessel ends here, with no position or time taken.
    if (name != "vessels.self" && (self.empty() || name != self)) return out;
  }
  const auto updates = root.find("updates");
  if (updates == root.end() || !updates->is_array()) return out;
  for (const Json& update : *updates) {
    // A malformed update or entry is skipped and the ones after it are still read.
    if (!update.is_object()) continue;
    const auto values = update.find("values");
    if (values == update.end() || !values->is_array()) continue;
    // Declared inside the loop, so that an update without a time does not inherit that of the one
    // before.
    std::optional<UtcDateTime> timestamp;
    if (const auto t = update.find("timestamp"); t != update.end()) timestamp = moment(*t);
    for (const Json& entry : *values) {
      if (!entry.is_object()) continue;
      const auto path = entry.find("path"), value = entry.find("value");
      if (path == entry.end() || value == entry.end() || !path->is_string()) continue;
      if (*path == "navigation.position") takePosition(*value, timestamp, out);
      // A later valid time replaces an earlier one; an unreadable time leaves the earlier in
      // place.
      if (*path == "navigation.datetime")
        if (const auto when = moment(*value)) out.datetime = when;
    }
  }
  return out;
}

SignalkMessage readSignalkPositionValue(std::string_view body) {
  SignalkMessage out;
  const Json root = parsed(body);
  if (!root.is_object()) return out;
  out.json = true;
  const auto value = root.find("value");
  // An answer without a value counts as a refused position.
  if (value == root.end()) {
    out.refusedPosition = true;
    return out;
  }
  std::optional<UtcDateTime> timestamp;
  if (const auto t = root.find("timestamp"); t != root.end()) timestamp = moment(*t);
  takePosition(*value, timestamp, out);
  return out;
}

// A missing or unreadable time just leaves datetime empty; there is no mark for a refusal as there
// is for a position.
SignalkMessage readSignalkDatetimeValue(std::string_view body) {
  SignalkMessage out;
  const Json root = parsed(body);
  if (!root.is_object()) return out;
  out.json = true;
  if (const auto value = root.find("value"); value != root.end()) out.datetime = moment(*value);
  return out;
}

}  // namespace sunrise
