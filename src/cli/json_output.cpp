/*
 * Writes the outcome of a Compute run as one JSON object. appendWindowJson opens and closes the
 * object around writeWindowMembers, which writes the members alone. The numbers of the input and
 * the result go out in every case, while the events are worked out by dayEvents from the result
 * and only for accepted fields. Each helper that writes an object closes it again, so that the
 * next key lands in the enclosing one.
 */
#include "cli/json_output.h"

#include <iterator>

#include "report/report_text.h"
#include "solar/event_times.h"
#include "input/fields.h"

namespace sunrise {

namespace {

void writeSun(JsonWriter& j, const EventSun& sun) {
  j.beginObject();
  j.member("eventTime", sun.eventTime);
  j.member("meanAnomaly", sun.meanAnomaly);
  j.member("trueLongitude", sun.trueLongitude);
  j.member("rightAscension", sun.rightAscension);
  j.member("sinDeclination", sun.sinDeclination);
  j.member("cosDeclination", sun.cosDeclination);
  j.endObject();
}

// "HH:MM" of an hour and minute, whole numbers.
std::string clockText(double hour, double minute) {
  // The separator is fixed, so these texts do not depend on the one the user chose.
  std::string text = twoDigitText(hour, ".");
  text += ':';
  text += twoDigitText(minute, ".");
  return text;
}

// The hour passes through shownClockHour, the minute as it is. The length of the day calls the
// other overload directly, since a duration is no hour of the clock.
std::string clockText(const ClockTime& time) { return clockText(shownClockHour(time.hour), time.minute); }

// These are the numbers of the observer's input; the field texts go out separately under "fields".
void writeInput(JsonWriter& j, const ObserverInput& in) {
  j.beginObject();
  j.member("day", in.day);
  j.member("month", in.month);
  j.member("year", in.year);
  j.member("latitude", in.latitude);
  j.member("longitude", in.longitude);
  j.member("longitudeHours", in.longitudeHours);
  j.member("zone", in.zone);
  j.member("summerTime", in.summerTime);
  j.member("localTimeOffset", in.localTimeOffset);
  j.member("twilightCorrection", in.twilightCorrection);
  j.endObject();
}

void writeResult(JsonWriter& j, const DayResult& r) {
  j.beginObject();
// The member's own name becomes the key, so renaming a member of DayResult also renames it for
// every reader of the JSON.
#define SUNRISE_FIELD(name) j.member(#name, r.name)
  // A clock time as two numbers, "sunriseHour" and "sunriseMinute".
#define SUNRISE_CLOCK(name)            \
  j.member(#name "Hour", r.name.hour); \
  j.member(#name "Minute", r.name.minute)
  SUNRISE_FIELD(leapTerm);
  SUNRISE_FIELD(dayOfYear);
  SUNRISE_FIELD(julianDate);
  SUNRISE_FIELD(epochDay);
  SUNRISE_FIELD(epochDayNext);
  SUNRISE_FIELD(declinationToday);
  SUNRISE_FIELD(declinationTomorrow);
  SUNRISE_FIELD(declinationRate);
  j.key("riseSun");
  writeSun(j, r.riseSun);
  j.key("setSun");
  writeSun(j, r.setSun);
  SUNRISE_FIELD(riseCosine);
  SUNRISE_FIELD(setCosine);
  SUNRISE_FIELD(civilCosine);
  SUNRISE_FIELD(nauticalCosine);
  SUNRISE_FIELD(astroCosine);
  SUNRISE_FIELD(riseHourAngle);
  SUNRISE_FIELD(setHourAngle);
  SUNRISE_FIELD(civilHourAngle);
  SUNRISE_FIELD(nauticalHourAngle);
  SUNRISE_FIELD(astroHourAngle);
  SUNRISE_FIELD(sunriseUT);
  SUNRISE_FIELD(sunsetUT);
  SUNRISE_CLOCK(sunrise);
  SUNRISE_CLOCK(sunset);
  SUNRISE_FIELD(sunriseTime);
  SUNRISE_FIELD(sunsetTime);
  SUNRISE_FIELD(dayLengthHours);
  SUNRISE_FIELD(dayLengthMinutes);
  SUNRISE_CLOCK(culmination);
  SUNRISE_FIELD(civilMinutes);
  SUNRISE_FIELD(nauticalMinutes);
  SUNRISE_FIELD(astroMinutes);
  SUNRISE_FIELD(civilShownMinutes);
  SUNRISE_FIELD(nauticalPartMinutes);
  SUNRISE_FIELD(astroPartMinutes);
  SUNRISE_CLOCK(civilBegin);
  SUNRISE_CLOCK(civilEnd);
  SUNRISE_CLOCK(nauticalBegin);
  SUNRISE_CLOCK(nauticalEnd);
  SUNRISE_CLOCK(astroBegin);
  SUNRISE_CLOCK(astroEnd);
  SUNRISE_FIELD(declination);
  SUNRISE_FIELD(riseAzimuth);
  j.member("kind", dayKindName(r.kind));
  SUNRISE_FIELD(criticalAltitude);
  SUNRISE_FIELD(nauticalAllNight);
  SUNRISE_FIELD(astroAllNight);
#undef SUNRISE_CLOCK
#undef SUNRISE_FIELD
  j.endObject();
}

void writeEvents(JsonWriter& j, const DayEvents& events) {
  j.beginObject();
  // Names and times are paired by index alone, so the list that dayEvents fills must keep the
  // order of kEventNames.
  for (std::size_t k = 0; k < kEventNames.size(); ++k) j.member(kEventNames[k], events.times[k]);
  j.member("kind", events.kind);
  j.member("nauticalAllNight", events.nauticalAllNight);
  j.member("astroAllNight", events.astroAllNight);
  j.endObject();
}

}  // namespace

// A polar night or day has no times and neither all-night flag, whatever the numbers in r say. On
// other days sunrise and culmination are present, sunset and the length of the day need a sunset,
// and each twilight depends on its own cosine.
DayEvents dayEvents(const DayResult& r) {
  const bool polar = r.kind == DayKind::PolarNight || r.kind == DayKind::PolarDay;
  const bool sets = !polar && !sunDoesNotSet(r.setCosine);
  // The beginning and the end of a twilight are asked for with the same cosine, so they are both
  // present or both absent.
  const auto twilight = [&](double cosine, const ClockTime& time) {
    return !polar && twilightHappens(cosine) ? std::optional(clockText(time)) : std::nullopt;
  };
  DayEvents events;
  events.times = {
      polar ? std::nullopt : std::optional(clockText(r.sunrise)),
      sets ? std::optional(clockText(r.sunset)) : std::nullopt,
      // Without a sunset the formulas' sunset stands on the meridian.
      polar ? std::nullopt : std::optional(clockText(sets ? r.culmination : r.sunset)),
      sets ? std::optional(clockText(r.dayLengthHours, r.dayLengthMinutes)) : std::nullopt,
      twilight(r.civilCosine, r.civilBegin),
      twilight(r.civilCosine, r.civilEnd),
      twilight(r.nauticalCosine, r.nauticalBegin),
      twilight(r.nauticalCosine, r.nauticalEnd),
      twilight(r.astroCosine, r.astroBegin),
      twilight(r.astroCosine, r.astroEnd),
  };
  events.kind = dayKindName(r.kind);
  // The window's flags come from the durations after sunset, which a day
  // without a sunset does not have; its twilights last all night as well.
  events.nauticalAllNight = !polar && (r.nauticalAllNight || r.nauticalCosine <= -1.0);
  // A cosine of -1 is an hour angle of 180 degrees, which is midnight. At -1 or below, the sun
  // does not sink past this twilight's limit before morning.
  events.astroAllNight = !polar && (r.astroAllNight || r.astroCosine <= -1.0);
  return events;
}

// The caller must have an object open and must close it, since no braces are written here for the
// members as a whole.
void writeWindowMembers(JsonWriter& j, const ComputeRun& run, const ResultWindow& window) {
  j.key("input");
  writeInput(j, run.prelude.input);
  j.key("result");
  // The result is written for refused fields too, so a reader has to look at "message" or "events"
  // before relying on its numbers.
  writeResult(j, run.result);
  j.key("events");
  // The key is already written and needs a value, so refused fields get a null instead of events
  // made from a day that was not computed.
  if (run.prelude.accepted())
    writeEvents(j, dayEvents(run.result));
  else
    j.null();
  j.member("message", run.prelude.message);

  j.key("labels").beginObject();
  // The table row gives both the key and, through a pointer to a member, the window's text, so a
  // new row in it appears here by itself.
  for (const ResultLabelRow& label : kResultLabels) j.member(label.control, window.*label.text);
  j.endObject();
  j.key("tooltips").beginObject();
  j.member(resultLabelRow(ResultLabel::durations).control, window.durationsTooltip);
  j.endObject();

  j.key("images").beginObject();
  for (const ResultPictureRow& row : kResultPictures) j.member(row.control, window.*row.visible);
  j.endObject();

  j.key("fields").beginObject();
  // The texts come from the prelude and not from the request, so they show the fields as the
  // prelude holds them after the run.
  for (const FieldRow& field : kFields) j.member(field.control, run.prelude.fields[field.field]);
  j.endObject();
}

// No newline follows the object; both runCli and runFollowCli add their own.
void appendWindowJson(std::string& out, const ComputeRun& run, const ResultWindow& window, int indent) {
  JsonWriter j(out, indent);
  j.beginObject();
  writeWindowMembers(j, run, window);
  j.endObject();
}

}  // namespace sunrise
