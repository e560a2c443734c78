#include "cli/json_output.h"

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

}  // namespace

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
  SUNRISE_FIELD(sunriseHour);
  SUNRISE_FIELD(sunriseMinute);
  SUNRISE_FIELD(sunsetHour);
  SUNRISE_FIELD(sunsetMinute);
  SUNRISE_FIELD(sunriseTime);
  SUNRISE_FIELD(sunsetTime);
  SUNRISE_FIELD(dayLengthHours);
  SUNRISE_FIELD(dayLengthMinutes);
  SUNRISE_FIELD(culminationHour);
  SUNRISE_FIELD(culminationMinute);
  SUNRISE_FIELD(civilMinutes);
  SUNRISE_FIELD(nauticalMinutes);
  SUNRISE_FIELD(astroMinutes);
  SUNRISE_FIELD(civilShownMinutes);
  SUNRISE_FIELD(nauticalPartMinutes);
  SUNRISE_FIELD(astroPartMinutes);
  SUNRISE_FIELD(civilBeginHour);
  SUNRISE_FIELD(civilBeginMinute);
  SUNRISE_FIELD(civilEndHour);
  SUNRISE_FIELD(civilEndMinute);
  SUNRISE_FIELD(nauticalBeginHour);
  SUNRISE_FIELD(nauticalBeginMinute);
  SUNRISE_FIELD(nauticalEndHour);
  SUNRISE_FIELD(nauticalEndMinute);
  SUNRISE_FIELD(astroBeginHour);
  SUNRISE_FIELD(astroBeginMinute);
  SUNRISE_FIELD(astroEndHour);
  SUNRISE_FIELD(astroEndMinute);
  SUNRISE_FIELD(declination);
  SUNRISE_FIELD(riseAzimuth);
  j["kind"] = std::string(dayKindName(r.kind));
  SUNRISE_FIELD(criticalAltitude);
  SUNRISE_FIELD(nauticalAllNight);
  SUNRISE_FIELD(astroAllNight);
#undef SUNRISE_FIELD
  return j;
}

}  // namespace sunrise
