// Feeds arbitrary bytes to the reader of a Signal K server's messages: as
// a message of its stream (after a hello naming the ship, when the first
// byte is odd), as its list of endpoints and as REST values. The fuzzer
// stops on a crash, a sanitizer report, a position taken that is not a
// finite number within 90 and 180 degrees, a moment that is not a real
// one, or an endpoint's path that a request line could not carry.
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "gps/signalk_json.h"

namespace {

using namespace sunrise;

void require(bool condition) {
  if (!condition) std::abort();
}

void checkMoment(const std::optional<UtcDateTime>& when) {
  if (!when) return;
  const std::chrono::year_month_day date{std::chrono::year{when->year},
                                         std::chrono::month{static_cast<unsigned>(when->month)},
                                         std::chrono::day{static_cast<unsigned>(when->day)}};
  require(date.ok() && when->hour >= 0 && when->hour <= 23 && when->minute >= 0 && when->minute <= 59 &&
          when->second >= 0 && when->second <= 59);
}

void checkMessage(const SignalkMessage& message) {
  checkMoment(message.datetime);
  if (!message.position) return;
  require(message.json);
  const SignalkPosition& p = *message.position;
  require(std::isfinite(p.latitude) && std::isfinite(p.longitude) && std::fabs(p.latitude) <= 90.0 &&
          std::fabs(p.longitude) <= 180.0);
  checkMoment(p.timestamp);
}

void checkPath(const std::string& path, bool mayBeEmpty) {
  if (path.empty()) {
    require(mayBeEmpty);
    return;
  }
  require(path.front() == '/');
  for (char c : path) require(c > ' ' && c <= '~');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string_view self = size > 0 && (data[0] & 1) ? "vessels.urn:mrn:signalk:uuid:x" : "";
  checkMessage(readSignalkStreamMessage(text, self));
  checkMessage(readSignalkPositionValue(text));
  checkMessage(readSignalkDatetimeValue(text));
  const SignalkDiscovery discovery = readSignalkDiscovery(text);
  if (discovery.kind == SignalkDiscovery::Kind::endpoints) {
    checkPath(discovery.endpoints.httpPath, false);
    require(discovery.endpoints.httpPath.back() == '/');
    checkPath(discovery.endpoints.streamPath, true);
  }
  return 0;
}
