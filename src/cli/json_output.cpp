#include "cli/json_output.h"

#include "report/report_text.h"
#include "solar/event_times.h"
#include "input/fields.h"
#include "commands/result_window.h"

namespace sunrise {

namespace {

nlohmann::ordered_json toJson(const EventSun& sun) {
  nlohmann::ordered_json j;
  j["eventTime"] = sun.eventTime;
  j["meanAnomaly"] = sun.meanAnomaly;
  j["trueLongitude"] = sun.trueLongitude;
  j["rightAscension"] = sun.rightAscension;
  j["sinDeclination"] = sun.sinDeclination;
  j["cosDeclination"] = sun.cosDeclination;
  return j;
}

// "HH:MM" of an hour and minute, whole numbers.
nlohmann::ordered_json clockJson(double hour, double minute) {
  return twoDigitText(hour, ".") + ":" + twoDigitText(minute, ".");
}

nlohmann::ordered_json clockJson(const ClockTime& time) { return clockJson(shownClockHour(time.hour), time.minute); }

}  // namespace

nlohmann::ordered_json eventsJson(const DayResult& r) {
  const nlohmann::ordered_json none;
  const bool polar = r.kind == DayKind::PolarNight || r.kind == DayKind::PolarDay;
  const bool sets = !polar && !sunDoesNotSet(r.setCosine);
  const auto twilight = [&](double cosine, const ClockTime& time) {
    return !polar && twilightHappens(cosine) ? clockJson(time) : none;
  };
  nlohmann::ordered_json j;
  j["sunrise"] = polar ? none : clockJson(r.sunrise);
  j["sunset"] = sets ? clockJson(r.sunset) : none;
  // Without a sunset the formulas' sunset stands on the meridian.
  j["culmination"] = polar ? none : clockJson(sets ? r.culmination : r.sunset);
  j["dayLength"] = sets ? clockJson(r.dayLengthHours, r.dayLengthMinutes) : none;
  j["civilBegin"] = twilight(r.civilCosine, r.civilBegin);
  j["civilEnd"] = twilight(r.civilCosine, r.civilEnd);
  j["nauticalBegin"] = twilight(r.nauticalCosine, r.nauticalBegin);
  j["nauticalEnd"] = twilight(r.nauticalCosine, r.nauticalEnd);
  j["astroBegin"] = twilight(r.astroCosine, r.astroBegin);
  j["astroEnd"] = twilight(r.astroCosine, r.astroEnd);
  j["kind"] = std::string(dayKindName(r.kind));
  // The window's flags come from the durations after sunset, which a day
  // without a sunset does not have; its twilights last all night as well.
  j["nauticalAllNight"] = !polar && (r.nauticalAllNight || r.nauticalCosine <= -1.0);
  j["astroAllNight"] = !polar && (r.astroAllNight || r.astroCosine <= -1.0);
  return j;
}

nlohmann::ordered_json toJson(const ObserverInput& in) {
  nlohmann::ordered_json j;
  j["day"] = in.day;
  j["month"] = in.month;
  j["year"] = in.year;
  j["latitude"] = in.latitude;
  j["longitude"] = in.longitude;
  j["longitudeHours"] = in.longitudeHours;
  j["zone"] = in.zone;
  j["summerTime"] = in.summerTime;
  j["localTimeOffset"] = in.localTimeOffset;
  j["twilightCorrection"] = in.twilightCorrection;
  return j;
}

nlohmann::ordered_json toJson(const DayResult& r) {
  nlohmann::ordered_json j;
#define SUNRISE_FIELD(name) j[#name] = r.name
  // A clock time as two numbers, "sunriseHour" and "sunriseMinute".
#define SUNRISE_CLOCK(name)      \
  j[#name "Hour"] = r.name.hour; \
  j[#name "Minute"] = r.name.minute
  SUNRISE_FIELD(leapTerm);
  SUNRISE_FIELD(dayOfYear);
  SUNRISE_FIELD(julianDate);
  SUNRISE_FIELD(epochDay);
  SUNRISE_FIELD(epochDayNext);
  SUNRISE_FIELD(declinationToday);
  SUNRISE_FIELD(declinationTomorrow);
  SUNRISE_FIELD(declinationRate);
  j["riseSun"] = toJson(r.riseSun);
  j["setSun"] = toJson(r.setSun);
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
  j["kind"] = std::string(dayKindName(r.kind));
  SUNRISE_FIELD(criticalAltitude);
  SUNRISE_FIELD(nauticalAllNight);
  SUNRISE_FIELD(astroAllNight);
#undef SUNRISE_CLOCK
#undef SUNRISE_FIELD
  return j;
}

nlohmann::ordered_json windowJson(const ComputeRun& run, const ResultWindow& window) {
  nlohmann::ordered_json j;
  j["input"] = toJson(run.prelude.input);
  j["result"] = toJson(run.result);
  j["events"] = run.prelude.accepted() ? eventsJson(run.result) : nlohmann::ordered_json();
  j["message"] = run.prelude.message ? nlohmann::ordered_json(*run.prelude.message) : nlohmann::ordered_json();

  nlohmann::ordered_json labels = nlohmann::ordered_json::object();
  for (const ResultLabelRow& label : kResultLabels) labels[std::string(label.control)] = window.*label.text;
  j["labels"] = labels;
  j["tooltips"] = {{std::string(resultLabelRow(ResultLabel::durations).control), window.durationsTooltip}};

  nlohmann::ordered_json images = nlohmann::ordered_json::object();
  for (const ResultPictureRow& row : kResultPictures)
    images[std::string(row.control)] = window.*row.visible;
  j["images"] = images;

  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  for (const FieldRow& field : kFields) fields[std::string(field.control)] = run.prelude.fields[field.field];
  j["fields"] = fields;
  return j;
}

}  // namespace sunrise
