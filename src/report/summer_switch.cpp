/*
 * Converts a summer-time choice to and from its stored text and words it for display. Writing
 * doesn't check the zone name but parsing does, so a choice with a malformed name is written yet
 * not read back.
 */
#include "report/summer_switch.h"

#include "texts/texts.h"

namespace sunrise {

namespace {

constexpr std::string_view kZonePrefix = "tz:";
constexpr std::size_t kLongestZoneName = 64;

// Plain ASCII ranges, so the answer doesn't depend on the locale as std::isalpha's would.
bool latinLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string summerSwitchText(const SummerSwitch& choice) {
  switch (choice.kind) {
    case SummerSwitchKind::Rule:
      return "rule";
    case SummerSwitchKind::None:
      return "none";
    case SummerSwitchKind::Zone:
      return std::string(kZonePrefix) + choice.zoneName;
  }
  // Reached only if kind holds a value outside the enumerators.
  return "rule";
}

std::optional<SummerSwitch> parseSummerSwitch(std::string_view text) {
  if (text == "rule") return SummerSwitch::rule();
  if (text == "none") return SummerSwitch::none();
  if (text.starts_with(kZonePrefix)) {
    const std::string_view name = text.substr(kZonePrefix.size());
    // A bare "tz:" leaves an empty name, which fails here and falls through to nullopt.
    if (zoneNameWellFormed(name)) return SummerSwitch::zone(name);
  }
  return std::nullopt;
}

bool zoneNameWellFormed(std::string_view name) {
  if (name.empty() || name.size() > kLongestZoneName) return false;
  int parts = 1;
  bool partStart = true;
  for (const char c : name) {
    if (c == '/') {
      if (partStart) return false;  // "//", or "/" first
      ++parts;
      partStart = true;
      continue;
    }
    // Holds for each part, not just the first: "Etc/GMT+5" passes, "Etc/5" fails at the 5.
    if (partStart && !latinLetter(c)) return false;
    if (!latinLetter(c) && !digit(c) && c != '_' && c != '-' && c != '+') return false;
    partStart = false;
  }
  // partStart still set means the name ended in "/"; two slashes make three parts, the most
  // accepted.
  if (partStart || parts > 3) return false;
  // The two trees of the same zones on other clocks (the system's own
  // names, and one counting leap seconds) are not zones of their own.
  return !name.starts_with("posix/") && !name.starts_with("right/");
}

std::string summerSwitchDescription(const SummerSwitch& choice) {
  switch (choice.kind) {
    case SummerSwitchKind::Rule:
      return std::string(text(Text::summerByRule));
    case SummerSwitchKind::None:
      return std::string(text(Text::summerNone));
    case SummerSwitchKind::Zone:
      return fill(Text::summerByZone, {choice.zoneName});
  }
  return std::string(text(Text::summerByRule));
}

}  // namespace sunrise
