#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/number_text.h"
#include "input/text_number.h"
#include "report/summer_plan.h"
#include "report/year_table.h"
#include "solar/observer_input.h"

// A year table row's offset from Universal Time and the summer-time field
// as the row leaves it, for the table of one place and for the tables of
// many places at once alike.
namespace sunrise {

// The summer-time field as the rows leave it: its text, its value (read
// again only when the text changes) and the number of its changes so far,
// by which a row's copy of the text is known to be current.
class SummerField {
 public:
  explicit SummerField(const std::string& text) : text_(text), hours_(leadingValue(text)) {}

  const std::string& text() const { return text_; }
  double hours() const { return hours_; }
  unsigned changes() const { return changes_; }

  void set(std::string_view text) {
    if (text == text_) return;
    text_ = text;
    hours_ = leadingValue(text_);
    ++changes_;
  }

  // By a zone's rules: the field shows the zone's offset beyond the zone
  // field, whose text is written again only when those seconds change.
  void setZoneBeyond(std::int32_t seconds) {
    if (zoneBeyondKnown_ && seconds == zoneBeyond_) return;
    set(seconds == 0 ? std::string() : numberText(seconds / 3600.0, ","));
    zoneBeyond_ = seconds;
    zoneBeyondKnown_ = true;
  }

 private:
  std::string text_;
  double hours_ = 0.0;
  unsigned changes_ = 0;
  std::int32_t zoneBeyond_ = 0;
  bool zoneBeyondKnown_ = false;
};

// A weekday for rowOffset that is not known yet: found from the Julian day.
inline constexpr int kWeekdayFromJulianDay = -1;

// The row's offset from Universal Time, hours, with the summer-time field
// as the choice leaves it for the row (of Julian day j, noon, and the
// date's numbers): by the zone's rules, by the program's rule (switched on
// the last Sundays of March and October), or as entered. weekday is the
// date's (weekdayOfJulianDay), or kWeekdayFromJulianDay to have it found
// from j on the days that need it. Inlined, so that the date stays in
// registers.
[[gnu::always_inline]] inline double rowOffset(const ObserverInput& input, const SummerPlan& summer, double j,
                                               double day, double month, double year, SummerField& field,
                                               int weekday = kWeekdayFromJulianDay) {
  if (summer.choice.kind == SummerSwitchKind::Zone && summer.zone) {
    const ZoneClock clock = summer.zone->at(zoneNoonSeconds(j, input.zone));
    field.setZoneBeyond(clock.offsetSeconds - static_cast<std::int32_t>(input.zone) * 3600);
    return clock.offsetSeconds / 3600.0;
  }
  if (summer.choice.kind == SummerSwitchKind::Rule) {
    // Only a Sunday after the 25th can switch; the weekday is found only
    // after the 25th.
    if (day > 25.0) {
      if (weekday == kWeekdayFromJulianDay) weekday = weekdayOfJulianDay(j);
      if (weekday == 0) {
        std::string text = field.text();
        switchSummerTime({day, month, year}, weekday, text);
        field.set(text);
      }
    }
  }
  return static_cast<double>(input.zone) + field.hours();
}

}  // namespace sunrise
