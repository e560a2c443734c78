// The window following the ship's position: the follow item, its fixes
// taken at the pace of FollowPace, the seconds without a fix, and typing
// that stops it.
#include "gps/fix_fields.h"
#include "gps/gps_channel.h"
#include "input/fields.h"
#include "input/key_filters.h"
#include "texts/texts.h"
#include "window/main_window.h"

namespace sunrise {

namespace {

std::string twoDigits(int value) { return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)}; }

// The name of a field as the status says it (the day field, …).
Text fieldNameText(Field field) {
  switch (field) {
    case Field::day: return Text::dayField;
    case Field::month: return Text::monthField;
    case Field::year: return Text::yearField;
    case Field::latitudeDegrees: return Text::latitudeDegreesField;
    case Field::latitudeMinutes: return Text::latitudeMinutesField;
    case Field::latitudeSide: return Text::latitudeSideField;
    case Field::longitudeDegrees: return Text::longitudeDegreesField;
    case Field::longitudeMinutes: return Text::longitudeMinutesField;
    case Field::longitudeSide: return Text::longitudeSideField;
    case Field::zone: return Text::zoneField;
    case Field::summerTime: return Text::summerField;
    case Field::twilight: return Text::twilightField;
  }
  return Text::dayField;
}

}  // namespace

void MainWindow::onGpsFollowCommand() {
  const EventEnd end(*this);
  if (state_.gpsFollowing) {
    stopFollowing(text(Text::gpsFollowStopped));
    return;
  }
  state_.gpsFollowing = true;
  followPace_ = FollowPace();
  secondsWithoutFix_ = 0;
  secondsSinceTaken_ = 0;
  lastFixTime_.clear();
  lastTakenStatus_.clear();
  lastFollowFailure_.clear();
  const GpsSource source = gpsSource();
  setStatus(fill(Text::gpsFollowStarted, {gpsSourceText(source)}));
  setTimerEnabled(Timer::follow, true);
  gps_.startGpsFollowing(source);
}

void MainWindow::stopFollowing(std::string_view status) {
  state_.gpsFollowing = false;
  setTimerEnabled(Timer::follow, false);
  gps_.stopGpsFollowing();
  setStatus(status);
}

void MainWindow::stopFollowingTypedInto(Field field) {
  stopFollowing(fill(Text::gpsFollowStoppedByTyping, {text(fieldNameText(field))}));
}

void MainWindow::onGpsFollowReading(const GpsReading& reading) {
  const EventEnd end(*this);
  // A reading still queued when following stopped is not taken.
  if (!state_.gpsFollowing) return;
  if (!reading.fix) {
    lastFollowFailure_ = reading.failure;
    if (!reportRunning_) showFollowStatus();
    return;
  }
  secondsWithoutFix_ = 0;
  lastFollowFailure_.clear();
  const GpsFix& fix = *reading.fix;
  lastFixTime_ = fix.utc ? twoDigits(fix.utc->hour) + ":" + twoDigits(fix.utc->minute) + ":" +
                               twoDigits(fix.utc->second) + " UTC"
                         : system_.timeOfDayText();
  // A report or a chart keeps the fields, and its status, as they were
  // when it began; the first fix after it is taken as the pace allows.
  if (reportRunning_ || !state_.inputEnabled) return;
  takeFollowedFix(fix);
  showFollowStatus();
}

void MainWindow::takeFollowedFix(const GpsFix& fix) {
  const FixFilling filling = fillFromFix(state_.fields, fix);
  if (!followPace_.due(fix, filling.fields, std::chrono::seconds(secondsSinceTaken_))) return;
  followPace_.take(fix, filling.fields);
  secondsSinceTaken_ = 0;
  lastTakenStatus_ = filling.status;
  // As F5 fills them: through the key filters and the live checks.
  for (Field field : kAllFields)
    if (filling.written[index(field)]) setFieldText(field, filterPastedText(field, filling.fields[field], 0));
  onComputeClick();
}

void MainWindow::showFollowStatus() {
  if (secondsWithoutFix_ >= kFollowSilenceSeconds) {
    std::string status = fill(Text::gpsFollowNoData, {secondsText(std::chrono::seconds(kFollowSilenceSeconds))});
    if (!lastFixTime_.empty()) status += fill(Text::gpsFollowLastData, {lastFixTime_});
    status += ".";
    if (!lastFollowFailure_.empty()) status += " " + lastFollowFailure_;
    setStatus(status);
  } else if (!lastFollowFailure_.empty()) {
    setStatus(lastFollowFailure_);
  } else if (!lastFixTime_.empty()) {
    setStatus(fill(Text::gpsFollowFix, {lastFixTime_, lastTakenStatus_}));
  }
}

void MainWindow::onFollowTick() {
  const EventEnd end(*this);
  if (!state_.gpsFollowing) return;
  ++secondsSinceTaken_;
  ++secondsWithoutFix_;
  if (secondsWithoutFix_ == kFollowSilenceSeconds && !reportRunning_) showFollowStatus();
}

}  // namespace sunrise
