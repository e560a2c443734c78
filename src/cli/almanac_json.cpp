#include "cli/cli_run.h"

#include <cmath>
#include <ostream>

#include "cli/json_output.h"
#include "commands/almanac_rows.h"
#include "commands/compute_command.h"
#include "cli/json_output.h"

// The almanac on the command line: its rows as text, or its figures as the
// member "almanac" of the Compute command's JSON object.
namespace sunrise {

namespace {

using Json = nlohmann::ordered_json;

// Figures are rounded so that every build prints the same text: to 0.0001
// of a degree (0.36"), of the illuminated fraction and of a minute.
double rounded(double x, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double r = std::round(x * scale) / scale;
  return r == 0.0 ? 0.0 : r;
}

Json degrees(double x) { return rounded(x, 4); }
Json degrees(std::optional<double> x) { return x ? Json(rounded(*x, 4)) : Json(); }
Json clock(std::optional<double> hours) {
  const std::optional<std::string> text = clockText(hours);
  return text ? Json(*text) : Json();
}

std::string_view stayName(LevelStay stay) {
  switch (stay) {
    case LevelStay::Always:
      return "always";
    case LevelStay::Never:
      return "never";
    case LevelStay::Crosses:
      break;
  }
  return "crosses";
}

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

Json almanacJson(const AlmanacRun& run) {
  const Almanac& a = run.almanac;
  Json moon;
  moon["rise"] = clock(a.moon.rise);
  moon["set"] = clock(a.moon.set);
  moon["transit"] = clock(a.moon.transit);
  moon["riseAzimuth"] = degrees(a.moon.riseAzimuth);
  moon["setAzimuth"] = degrees(a.moon.setAzimuth);
  moon["illumination"] = rounded(a.moon.illumination, 4);
  moon["ageDays"] = rounded(a.moon.ageDays, 4);
  moon["phase"] = std::string(moonLookName(a.moon.look, Language::russian));
  Json phases = Json::array();
  for (const MoonPhaseMoment& phase : a.moon.nextPhases) {
    const ZoneDateTime z = zoneDateTimeOf(phase.julianDateUtc, run.request.zoneOffsetHours);
    Json p;
    p["name"] = std::string(principalPhaseName(phase.phase, Language::russian));
    p["date"] = std::to_string(z.year) + "-" + twoDigits(z.month) + "-" + twoDigits(z.day);
    p["time"] = clockText(z.minutes / 60.0);
    phases.push_back(p);
  }
  moon["nextPhases"] = phases;

  const SunMoment& s = a.sun;
  const CompassCheck& c = a.compass;
  Json sun;
  sun["gha"] = degrees(s.greenwichHourAngle);
  sun["declination"] = degrees(s.declination);
  sun["equationOfTimeMinutes"] = rounded(s.equationOfTimeMinutes, 4);
  sun["semiDiameterArcmin"] = rounded(s.semiDiameterArcmin, 3);
  sun["meridianPassage"] = clock(s.meridianPassage);
  sun["noonAltitude"] = degrees(s.noonAltitude);
  sun["altitude"] = degrees(s.altitude);
  sun["altitudeRefracted"] = degrees(s.altitudeRefracted);
  sun["azimuth"] = degrees(s.azimuth);
  sun["amplitudeCelestial"] = degrees(c.riseCelestial);
  sun["amplitudeVisible"] = degrees(c.riseVisible);
  sun["compassError"] = degrees(c.compassError);

  const Twilight& t = a.twilight;
  Json twilight;
  twilight["sunrise"] = clock(t.sun.begin);
  twilight["sunset"] = clock(t.sun.end);
  twilight["civilBegin"] = clock(t.civil.begin);
  twilight["civilEnd"] = clock(t.civil.end);
  twilight["nauticalBegin"] = clock(t.nautical.begin);
  twilight["nauticalEnd"] = clock(t.nautical.end);
  twilight["astroBegin"] = clock(t.astro.begin);
  twilight["astroEnd"] = clock(t.astro.end);
  twilight["sunAbove"] = std::string(stayName(t.sun.stay));
  twilight["civilAbove"] = std::string(stayName(t.civil.stay));
  twilight["nauticalAbove"] = std::string(stayName(t.nautical.stay));
  twilight["astroAbove"] = std::string(stayName(t.astro.stay));

  Json j;
  j["moon"] = moon;
  j["sun"] = sun;
  j["twilight"] = twilight;
  return j;
}

}  // namespace

int runAlmanacCli(const CliRequest& request, std::ostream& out, std::ostream& err) {
  const AlmanacRun run = runAlmanacCommand(request.fields, request.almanacOptions);
  const int status = run.computed() ? 0 : 1;
  if (request.json) {
    // The Compute command's object as without --almanac, and the almanac.
    ResultWindow window;
    const ComputeRun compute = runComputeCommand(request.fields, ObserverInput{}, request.decimalSeparator, window);
    Json j = windowJson(compute, window);
    j["almanac"] = run.computed() ? almanacJson(run) : Json();
    // A date that the checks accept and the calendar does not have is told
    // on err; the Compute command's members stay as they are.
    if (!run.computed() && compute.prelude.accepted()) err << *run.message << '\n';
    out << j.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    return status;
  }
  if (!run.computed()) {
    err << *run.message << '\n';
    return status;
  }
  for (const AlmanacRow& row : almanacRows(run, request.decimalSeparator)) {
    if (row.label.empty())
      out << row.value << '\n';
    else
      out << "  " << row.label << ": " << row.value << '\n';
  }
  return status;
}

}  // namespace sunrise
