#pragma once

#include <optional>
#include <string>
#include <string_view>

// How the year table keeps summer time: by the program's own rule (the
// last Sundays of March and October after the 25th), not at all (the
// summer-time field as entered, on every row: ship's time by zone), or by
// the rules of a named time zone of the zone database ("Europe/Moscow").
namespace sunrise {

enum class SummerSwitchKind { Rule, None, Zone };

struct SummerSwitch {
  SummerSwitchKind kind = SummerSwitchKind::Rule;
  std::string zoneName;  // the zone's name, only with Zone

  static SummerSwitch rule() { return {}; }
  static SummerSwitch none() { return {SummerSwitchKind::None, {}}; }
  static SummerSwitch zone(std::string_view name) { return {SummerSwitchKind::Zone, std::string(name)}; }

  bool operator==(const SummerSwitch&) const = default;
};

// The choice as the command line and the remembered settings write it:
// "rule", "none" or "tz:" + the zone's name.
std::string summerSwitchText(const SummerSwitch& choice);

// The choice written as summerSwitchText writes it; nothing for any other
// text. A zone's name is checked for its form only (zoneNameWellFormed):
// whether the database has it is found when it is used.
std::optional<SummerSwitch> parseSummerSwitch(std::string_view text);

// True when the text has the form of a zone database name: one to three
// parts of Latin letters, digits, "_", "-" and "+", joined by "/", the
// first starting with a letter; no "." and no other character, at most 64
// characters; not in the trees "posix/" and "right/". So a name can never
// reach outside the folder of zone files.
bool zoneNameWellFormed(std::string_view name);

// The choice in the box's words, for a title after the summer-time words:
// by the rule, none, or by the zone of the place (Europe/Moscow).
std::string summerSwitchDescription(const SummerSwitch& choice);

}  // namespace sunrise
