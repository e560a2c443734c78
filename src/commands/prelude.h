#pragma once

#include <optional>
#include <string>

#include "input/field_texts.h"
#include "solar/observer_input.h"
#include "solar/day_result.h"
#include "commands/result_window.h"

// The checks with which both commands of the main window begin: the fields
// are read into ObserverInput and refused, with one message, at the first
// check that fails.
namespace sunrise {

enum class Command { Compute, YearReport };

// How far the prelude came. The window's pictures change between the
// stages, so each command needs to know where a refusal fell.
enum class PreludeStage {
  PresenceAndDate,  // presence, time corrections, zone and days of the month
  Coordinates,      // latitude and longitude ranges, twilight correction
  DateValues,       // day, month and year texts that hold no number
  LeapYear,         // 29 February of a common year
  Accepted,
};

struct PreludeOutcome {
  std::optional<std::string> message;  // the refusal; empty when accepted
  PreludeStage stage = PreludeStage::PresenceAndDate;
  FieldTexts fields;     // the texts after the "00" fillings
  ObserverInput input;   // what the steps before the refusal read
  DayResult calendar;    // leap term and day of the year, once the date is read
  bool longitudeMinutesFilled = false;
  bool latitudeMinutesFilled = false;

  bool accepted() const { return !message.has_value(); }
};

// Reads and checks the twelve field texts, in order: corrections and
// longitude; presence of the texts; time corrections and zone against the
// longitude; days of the month; latitude; coordinate ranges; the twilight
// correction; the date; the leap term and day of the year; 29 February in a
// common year. previous is the ObserverInput of the window's earlier runs;
// a number without a value keeps its value from there.
PreludeOutcome runPrelude(const FieldTexts& fields, const ObserverInput& previous = {});

// What the command does to the window around its checks: before them, after
// the first stage has passed, and on acceptance, with the refusal (if any)
// in Label1. The Compute command hides the banners before it computes; the
// Year report clears the results first and shows the day banner and its
// button again once the input is accepted.
void applyPreludeToWindow(Command command, const PreludeOutcome& outcome, ResultWindow& window);

}  // namespace sunrise
