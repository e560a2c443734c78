#include "cli/cli_run.h"

#include <cmath>
#include <ostream>

#include "cli/json_output.h"
#include "cli/json_writer.h"
#include "commands/almanac_rows.h"
#include "commands/compute_command.h"

// The almanac on the command line: its rows as text, or its figures as the
// member "almanac" of the Compute command's JSON object.
namespace sunrise {

namespace {

// Figures are rounded so that every build prints the same text: to 0.0001
// of a degree (0.36"), of the illuminated fraction and of a minute.
double rounded(double x, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double r = std::round(x * scale) / scale;
  return r == 0.0 ? 0.0 : r;
}

void degrees(JsonWriter& j, std::string_view name, double x) { j.member(name, rounded(x, 4)); }
void degrees(JsonWriter& j, std::string_view name, std::optional<double> x) {
  j.key(name);
  if (x)
    j.value(rounded(*x, 4));
  else
    j.null();
}
void clock(JsonWriter& j, std::string_view name, std::optional<double> hours) { j.member(name, clockText(hours)); }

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

void writeAlmanac(JsonWriter& j, const AlmanacRun& run) {
  const Almanac& a = run.almanac;
  j.beginObject();
  j.key("moon").beginObject();
  clock(j, "rise", a.moon.rise);
  clock(j, "set", a.moon.set);
  clock(j, "transit", a.moon.transit);
  degrees(j, "riseAzimuth", a.moon.riseAzimuth);
  degrees(j, "setAzimuth", a.moon.setAzimuth);
  j.member("illumination", rounded(a.moon.illumination, 4));
  j.member("ageDays", rounded(a.moon.ageDays, 4));
  j.member("phase", moonLookName(a.moon.look, Language::russian));
  j.key("nextPhases").beginArray();
  for (const MoonPhaseMoment& phase : a.moon.nextPhases) {
    const ZoneDateTime z = zoneDateTimeOf(phase.julianDateUtc, run.request.zoneOffsetHours);
    j.beginObject();
    j.member("name", principalPhaseName(phase.phase, Language::russian));
    j.member("date", std::to_string(z.year) + "-" + twoDigits(z.month) + "-" + twoDigits(z.day));
    j.member("time", clockText(z.minutes / 60.0));
    j.endObject();
  }
  j.endArray();
  j.endObject();

  const SunMoment& s = a.sun;
  const CompassCheck& c = a.compass;
  j.key("sun").beginObject();
  degrees(j, "gha", s.greenwichHourAngle);
  degrees(j, "declination", s.declination);
  j.member("equationOfTimeMinutes", rounded(s.equationOfTimeMinutes, 4));
  j.member("semiDiameterArcmin", rounded(s.semiDiameterArcmin, 3));
  clock(j, "meridianPassage", s.meridianPassage);
  degrees(j, "noonAltitude", s.noonAltitude);
  degrees(j, "altitude", s.altitude);
  degrees(j, "altitudeRefracted", s.altitudeRefracted);
  degrees(j, "azimuth", s.azimuth);
  degrees(j, "amplitudeCelestial", c.riseCelestial);
  degrees(j, "amplitudeVisible", c.riseVisible);
  degrees(j, "compassError", c.compassError);
  j.endObject();

  const Twilight& t = a.twilight;
  j.key("twilight").beginObject();
  clock(j, "sunrise", t.sun.begin);
  clock(j, "sunset", t.sun.end);
  clock(j, "civilBegin", t.civil.begin);
  clock(j, "civilEnd", t.civil.end);
  clock(j, "nauticalBegin", t.nautical.begin);
  clock(j, "nauticalEnd", t.nautical.end);
  clock(j, "astroBegin", t.astro.begin);
  clock(j, "astroEnd", t.astro.end);
  j.member("sunAbove", stayName(t.sun.stay));
  j.member("civilAbove", stayName(t.civil.stay));
  j.member("nauticalAbove", stayName(t.nautical.stay));
  j.member("astroAbove", stayName(t.astro.stay));
  j.endObject();
  j.endObject();
}

}  // namespace

int runAlmanacCli(const CliRequest& request, std::ostream& out, std::ostream& err) {
  const AlmanacRun run = runAlmanacCommand(request.fields, request.almanacOptions);
  const int status = run.computed() ? 0 : 1;
  if (request.json) {
    // The Compute command's object as without --almanac, and the almanac.
    ResultWindow window;
    const ComputeRun compute = runComputeCommand(request.fields, ObserverInput{}, request.decimalSeparator, window);
    std::string text;
    JsonWriter j(text, 2);
    j.beginObject();
    writeWindowMembers(j, compute, window);
    j.key("almanac");
    if (run.computed())
      writeAlmanac(j, run);
    else
      j.null();
    j.endObject();
    // A date that the checks accept and the calendar does not have is told
    // on err; the Compute command's members stay as they are.
    if (!run.computed() && compute.prelude.accepted()) err << *run.message << '\n';
    out << text << '\n';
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
