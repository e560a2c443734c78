/*
 * Reads the field texts into numbers, stops at the first check that fails, and then translates the
 * point reached into window changes. runPrelude works on copies of the texts and of the earlier
 * input, and records stage and message in its outcome. applyPreludeToWindow needs only that
 * outcome, so the checks themselves never touch the window.
 */
#include "commands/prelude.h"

#include <cmath>

#include "input/reading.h"
#include "input/text_number.h"
#include "solar/calendar.h"
#include "texts/texts.h"

namespace sunrise {

namespace {

// Checks from the presence of the texts to the days of the month. The month
// and day are taken from the texts here, not from ObserverInput.
std::optional<std::string> firstStageRefusal(const FieldTexts& f, const ObserverInput& in, bool zoneRead) {
  if (f.day.empty() || f.month.empty() || f.year.empty()) return std::string(text(Text::incompleteData));
  if (f.latitudeDegrees.empty()) return std::string(text(Text::noLatitude));
  if (f.longitudeDegrees.empty()) return std::string(text(Text::noLongitude));
  if (f.zone.empty()) return std::string(text(Text::noZone));
  if (f.latitudeSide.empty()) return std::string(text(Text::noLatitudeSide));
  if (f.longitudeSide.empty()) return std::string(text(Text::noLongitudeSide));
  // Offsets of exactly 12 hours either way are accepted.
  if (!zoneRead || in.localTimeOffset > 12.0 || in.localTimeOffset < -12.0)
    return std::string(text(Text::wrongTimeCorrections));
  // The two limits differ: with longitudeHours 1, a zone of 4 is refused here, while a zone of -1
  // still passes the next line and anything lower does not.
  if (in.zone - in.longitudeHours >= 3.0) return std::string(text(Text::checkZone));
  if (in.zone + 2 < in.longitudeHours) return std::string(text(Text::wrongTimeCorrections));

  const auto day = textToDouble(f.day);
  if (!day) return std::string(text(Text::wrongDate));
  const double month = leadingValue(f.month);
  // 29 February passes here, because the leap term is not known until the date has been read.
  if (month == 2.0 && *day > 29.0) return std::string(text(Text::februaryDays));
  if (month == 4.0 && *day > 30.0) return std::string(text(Text::aprilDays));
  if (month == 6.0 && *day > 30.0) return std::string(text(Text::juneDays));
  if (month == 9.0 && *day > 30.0) return std::string(text(Text::septemberDays));
  if (month == 11.0 && *day > 30.0) return std::string(text(Text::novemberDays));
  return std::nullopt;
}

// Written so that a coordinate without a number (infinity less infinity,
// from an overlong text) is refused as well.
bool withinRange(double value, double bound) { return std::fabs(value) <= bound; }

}  // namespace

PreludeOutcome runPrelude(const FieldTexts& fields, const ObserverInput& previous) {
  PreludeOutcome out;
  out.fields = fields;
  out.input = previous;
  FieldTexts& f = out.fields;
  ObserverInput& in = out.input;

  // Read before the presence checks because firstStageRefusal compares the zone with the
  // longitude. A failed reading is only remembered, so that an empty field gets its own message
  // first.
  const bool zoneRead = readCorrections(f, in);
  out.longitudeMinutesFilled = readLongitude(f, in);
  // Each stage is set before its checks, so an early return leaves the stage at which the refusal
  // fell.
  out.stage = PreludeStage::PresenceAndDate;
  if ((out.message = firstStageRefusal(f, in, zoneRead))) return out;

  out.stage = PreludeStage::Coordinates;
  out.latitudeMinutesFilled = readLatitude(f, in);
  if (!withinRange(in.latitude, 90.0)) {
    out.message = text(Text::wrongLatitude);
    return out;
  }
  if (!withinRange(in.longitude, 180.0)) {
    out.message = text(Text::wrongLongitude);
    return out;
  }
  // The civil twilight is bounded at -6 or -7 degrees only.
  if (in.twilightCorrection != -6 && in.twilightCorrection != -7) {
    out.message = text(Text::wrongTwilightCorrection);
    return out;
  }
  out.stage = PreludeStage::DateValues;
  if (!readDate(f, in)) {
    out.message = text(Text::wrongDate);
    return out;
  }

  out.stage = PreludeStage::LeapYear;
  // Fills the calendar before the leap-year refusal, so that refusal still carries these values.
  calendarDayOfYear(in.day, in.month, in.year, out.calendar);
  const double month = leadingValue(f.month);
  const double day = textToDouble(f.day).value_or(0.0);
  // A leap term of 2 marks a common year here.
  if (month == 2.0 && day > 28.0 && out.calendar.leapTerm == 2) {
    out.message = text(Text::notLeapYear);
    return out;
  }

  out.stage = PreludeStage::Accepted;
  return out;
}

void applyPreludeToWindow(Command command, const PreludeOutcome& outcome, ResultWindow& w) {
  const bool firstStagePassed = outcome.stage != PreludeStage::PresenceAndDate;
  if (command == Command::Compute) {
    if (firstStagePassed) {
      w.dayBanner = false;
      w.nightBanner = false;
      w.penguins = false;
    }
  } else {
    // Replays the steps of the year report: the night banner goes on first and stays on only if
    // the first stage refused.
    clearResultLabels(w);
    w.nightBanner = true;
    if (firstStagePassed) {
      w.dayBanner = false;
      w.nightBanner = false;
      w.penguins = false;
      w.yearReportButton = false;
      w.yearReportStandBy = false;
    }
    // True from DateValues onward, so a refused date also leaves the day banner and the report
    // button showing.
    const bool coordinatesPassed = outcome.stage != PreludeStage::PresenceAndDate &&
                                   outcome.stage != PreludeStage::Coordinates;
    if (coordinatesPassed) {
      w.sunrise.clear();
      w.dayBanner = true;
      w.yearReportButton = true;
    }
  }
  // Must come last, since the year report empties this label above.
  if (outcome.message) w.sunrise = *outcome.message;
}

}  // namespace sunrise
