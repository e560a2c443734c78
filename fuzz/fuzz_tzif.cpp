// Reads arbitrary bytes as a compiled zone file, and as the POSIX rule of a
// zone file's footer, and asks the clock of what was read at moments from
// year 1 to 9999. The fuzzer stops on a crash, a sanitizer report, or a
// clock whose offset lies outside a day either side of Universal Time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "report/tzif.h"

namespace {

using namespace sunrise;

constexpr std::int64_t kMoments[] = {-62135596800, -2208988800, -1, 0, 1, 1000000000, 2114380800, 2147483647,
                                     4102444800, 253402300799};

void check(const ZoneRules& zone) {
  for (const std::int64_t moment : kMoments) {
    const ZoneClock clock = zone.at(moment);
    if (clock.offsetSeconds < -25 * 3600 || clock.offsetSeconds > 26 * 3600) std::abort();
  }
}

class RuleZone : public ZoneRules {
 public:
  explicit RuleZone(PosixZoneRule rule) : rule_(rule) {}
  ZoneClock at(std::int64_t utSeconds) const override { return rule_.at(utSeconds); }

 private:
  PosixZoneRule rule_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const std::optional<TzifZone> zone = TzifZone::parse(bytes)) check(*zone);
  if (const std::optional<PosixZoneRule> rule = parsePosixZoneRule(bytes)) check(RuleZone(*rule));
  return 0;
}
