/*
 * Writes a computed day into the window's labels and picture flags. showDayResult first writes the
 * ordinary sentences and then lets the special cases overwrite them, so the order of its blocks
 * decides what is seen. Polar days and nights leave early. clockText and eventText build the time
 * sentences, the latter passing the hour through shownClockHour first.
 */
#include "commands/result_display.h"

#include "common/number_text.h"
#include "report/report_text.h"
#include "solar/event_times.h"
#include "texts/texts.h"

namespace sunrise {

namespace {

// An empty text means the kind has no sentence of its own, and showDayResult then leaves the
// ordinary labels alone.
std::string_view kindText(DayKind kind) {
  switch (kind) {
    case DayKind::TwilightNight: return text(Text::twilightNight);
    case DayKind::WhiteTwilightDay: return text(Text::whiteTwilightDay);
    case DayKind::WhiteNights: return text(Text::whiteNights);
    case DayKind::TwilightDay: return text(Text::twilightDay);
    default: return "";
  }
}

// The sentence of an event's clock time, its hour 24 shown as 0.
std::string eventText(Text sentence, const ClockTime& time, std::string_view sep) {
  return clockText(sentence, shownClockHour(time.hour), time.minute, sep);
}

}  // namespace

std::string clockText(Text sentence, double hour, double minute, std::string_view sep) {
  // The minute is a double, so the zero is put in front by hand: 5 becomes "05". The finished time
  // is then filled into the sentence.
  const std::string minutes = (minute <= 9.0 ? "0" : "") + numberText(minute, sep);
  return fill(sentence, {fill(Text::clockTime, {numberText(hour, sep), minutes})});
}

void showDayResult(const DayResult& r, std::string_view latitudeSide, bool southern, std::string_view sep,
                   ResultWindow& w) {
  w.julianDate = fill(Text::julianDate, {numberText(r.julianDate, sep), numberText(r.dayOfYear)});

  if (r.kind == DayKind::PolarNight || r.kind == DayKind::PolarDay) {
    // The night banner and the year-report button's stand-by twin for a
    // polar night, the day banner and the button itself for a polar day.
    const bool night = r.kind == DayKind::PolarNight;
    w.sunrise = text(night ? Text::polarNight : Text::polarDay);
    w.dayBanner = !night;
    w.nightBanner = night;
    w.yearReportButton = !night;
    w.yearReportStandBy = night;
    // Leaves Label1 with the polar text, but empties the Julian date written above.
    clearResultLabels(w);
    return;
  }

  w.durations = std::string(text(Text::durationsPrefix)) + numberText(r.civilShownMinutes, sep) + " / " +
              numberText(r.nauticalPartMinutes, sep);
  // A third duration appears only when there is an astronomical part, and the tooltip changes with
  // it.
  if (r.astroPartMinutes > 0.0) {
    w.durations += " / " + numberText(r.astroPartMinutes, sep);
    w.durationsTooltip = text(Text::threeTwilightsTooltip);
  } else {
    w.durationsTooltip = text(Text::twoTwilightsTooltip);
  }

  w.dayLength = clockText(Text::dayLength, r.dayLengthHours, r.dayLengthMinutes, sep);
  w.culmination = eventText(Text::culmination, r.culmination, sep);
  w.sunrise = eventText(Text::sunrise, r.sunrise, sep);
  w.sunset = eventText(Text::sunset, r.sunset, sep);
  // Comes after the ordinary sentences because it replaces three of them.
  if (sunDoesNotSet(r.setCosine)) {
    // The sunset of the formulas falls on the meridian: that is the
    // culmination, and the Sun does not set after it.
    w.sunset = text(Text::sunDoesNotSet);
    w.culmination = eventText(Text::culmination, r.sunset, sep);
    w.dayLength.clear();
  }
  w.declination = fill(Text::declination, {numberText(r.declination, sep)});

  const double azimuth = shownRiseAzimuth(r.riseAzimuth, southern);
  w.azimuth = fill(Text::riseAzimuth, {latitudeSide, numberText(azimuth, sep)});

  w.civilBegin = eventText(Text::civilBegin, r.civilBegin, sep);
  w.civilEnd = eventText(Text::civilEnd, r.civilEnd, sep);
  w.nauticalBegin = eventText(Text::nauticalBegin, r.nauticalBegin, sep);
  w.nauticalEnd = eventText(Text::nauticalEnd, r.nauticalEnd, sep);
  w.astroBegin = eventText(Text::astroBegin, r.astroBegin, sep);
  w.astroEnd = eventText(Text::astroEnd, r.astroEnd, sep);

  if (r.astroAllNight) {
    w.astroBegin = text(Text::astroAllNight);
    w.astroEnd = " ";
  }
  // Must follow the astronomical block, whose all-night text it clears. Only the civil duration
  // remains, with a tooltip to match.
  if (r.nauticalAllNight) {
    w.durations = std::string(text(Text::durationsPrefix)) + numberText(r.civilShownMinutes, sep);
    w.durationsTooltip = text(Text::civilTooltip);
    w.nauticalBegin = text(Text::nauticalAllNight);
    w.nauticalEnd.clear();
    w.astroBegin.clear();
  }

  const std::string_view kind = kindText(r.kind);
  // Comes last so that the kind's sentence wins over the twilight texts: it takes the place of
  // civilBegin, and the remaining twilight labels and the durations are emptied. Sunrise, sunset,
  // culmination, day length, declination, azimuth and Julian date stay as written.
  if (!kind.empty()) {
    w.civilBegin = kind;
    w.dayBanner = false;
    w.nightBanner = false;
    w.yearReportButton = false;
    w.penguins = true;
    w.yearReportStandBy = true;
    for (std::string* label : {&w.civilEnd, &w.nauticalBegin, &w.nauticalEnd, &w.astroBegin, &w.astroEnd, &w.durations})
      label->clear();
  }
}

}  // namespace sunrise
