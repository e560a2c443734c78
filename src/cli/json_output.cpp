#include "cli/json_output.h"

#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "report/report_text.h"
#include "solar/event_times.h"
#include "input/fields.h"
#include "commands/result_window.h"

namespace sunrise {

namespace {

// An object built member after member, each name once, in the order
// given: each is appended as it comes, without the search for a member of
// the same name that operator[] makes (a batch writes thousands of
// objects a second).
class Members {
 public:
  explicit Members(std::size_t count) : json_(nlohmann::ordered_json::object()) { list().reserve(count); }

  template <typename Value>
  void add(std::string_view name, Value&& value) {
    list().emplace_back(std::string(name), nlohmann::ordered_json(std::forward<Value>(value)));
  }

  nlohmann::ordered_json take() { return std::move(json_); }

 private:
  using List = std::vector<std::pair<const std::string, nlohmann::ordered_json>>;
  List& list() { return json_.get_ref<nlohmann::ordered_json::object_t&>(); }

  nlohmann::ordered_json json_;
};

nlohmann::ordered_json toJson(const EventSun& sun) {
  Members j(6);
  j.add("eventTime", sun.eventTime);
  j.add("meanAnomaly", sun.meanAnomaly);
  j.add("trueLongitude", sun.trueLongitude);
  j.add("rightAscension", sun.rightAscension);
  j.add("sinDeclination", sun.sinDeclination);
  j.add("cosDeclination", sun.cosDeclination);
  return j.take();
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
  Members j(10);
  j.add("day", in.day);
  j.add("month", in.month);
  j.add("year", in.year);
  j.add("latitude", in.latitude);
  j.add("longitude", in.longitude);
  j.add("longitudeHours", in.longitudeHours);
  j.add("zone", in.zone);
  j.add("summerTime", in.summerTime);
  j.add("localTimeOffset", in.localTimeOffset);
  j.add("twilightCorrection", in.twilightCorrection);
  return j.take();
}

nlohmann::ordered_json toJson(const DayResult& r) {
  Members j(64);
#define SUNRISE_FIELD(name) j.add(#name, r.name)
  // A clock time as two numbers, "sunriseHour" and "sunriseMinute".
#define SUNRISE_CLOCK(name)         \
  j.add(#name "Hour", r.name.hour); \
  j.add(#name "Minute", r.name.minute)
  SUNRISE_FIELD(leapTerm);
  SUNRISE_FIELD(dayOfYear);
  SUNRISE_FIELD(julianDate);
  SUNRISE_FIELD(epochDay);
  SUNRISE_FIELD(epochDayNext);
  SUNRISE_FIELD(declinationToday);
  SUNRISE_FIELD(declinationTomorrow);
  SUNRISE_FIELD(declinationRate);
  j.add("riseSun", toJson(r.riseSun));
  j.add("setSun", toJson(r.setSun));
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
  j.add("kind", std::string(dayKindName(r.kind)));
  SUNRISE_FIELD(criticalAltitude);
  SUNRISE_FIELD(nauticalAllNight);
  SUNRISE_FIELD(astroAllNight);
#undef SUNRISE_CLOCK
#undef SUNRISE_FIELD
  return j.take();
}

nlohmann::ordered_json windowJson(const ComputeRun& run, const ResultWindow& window) {
  nlohmann::ordered_json j;
  j["input"] = toJson(run.prelude.input);
  j["result"] = toJson(run.result);
  j["events"] = run.prelude.accepted() ? eventsJson(run.result) : nlohmann::ordered_json();
  j["message"] = run.prelude.message ? nlohmann::ordered_json(*run.prelude.message) : nlohmann::ordered_json();

  Members labels(std::size(kResultLabels));
  for (const ResultLabelRow& label : kResultLabels) labels.add(label.control, window.*label.text);
  j["labels"] = labels.take();
  j["tooltips"] = {{std::string(resultLabelRow(ResultLabel::durations).control), window.durationsTooltip}};

  Members images(std::size(kResultPictures));
  for (const ResultPictureRow& row : kResultPictures) images.add(row.control, window.*row.visible);
  j["images"] = images.take();

  Members fields(std::size(kFields));
  for (const FieldRow& field : kFields) fields.add(field.control, run.prelude.fields[field.field]);
  j["fields"] = fields.take();
  return j;
}

}  // namespace sunrise
