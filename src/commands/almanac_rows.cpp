/*
 * Turns a computed almanac into an ordered list of label and value texts for display. almanacRows
 * walks the Moon, Sun, compass and twilight parts of the run and appends a row for each item,
 * while the helpers of the unnamed namespace round the numbers and build the value texts. The
 * caller's decimal separator is handed down to the helpers that write fractions. Times of day go
 * through clockText, whose optional form lets the caller choose what stands in for a missing
 * event. Nothing is kept between calls.
 */
#include "commands/almanac_rows.h"

#include <array>
#include <charconv>
#include <cmath>

#include "texts/texts.h"

namespace sunrise {

namespace {

// x with the given number of decimals and the given separator.
std::string fixed(double x, int decimals, std::string_view separator) {
  // Rounding is done here, halves away from zero, and not left to to_chars: 0.25 at one decimal
  // gives 0.3. It also turns -0.04 into -0.0, which the zero test below can then catch.
  const double scale = std::pow(10.0, decimals);
  double rounded = std::round(x * scale) / scale;
  if (rounded == 0.0) rounded = 0.0;  // no "-0"
  std::array<char, 64> buffer{};
  // to_chars ignores the locale and writes a full stop, on which the search below relies. It adds
  // no terminating null, so the text ends at result.ptr.
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded, std::chars_format::fixed,
                                    decimals);
  std::string text(buffer.data(), result.ptr);
  // With 0 decimals there is no full stop and the text stays as it is.
  if (const auto dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, separator);
  return text;
}

// Expects n of zero or more, since the padding goes before anything below 10, a minus sign
// included.
std::string twoDigits(long n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Degrees and minutes to 0.1', "23°01,7′".
std::string degreesMinutes(double degrees, std::string_view separator) {
  // Counted in tenths of a minute, 600 to the degree, and rounded once, so that a carry reaches
  // the degrees: 23.99999 gives 14400 tenths and "24°00,0′", not 60 minutes. The sign is dropped
  // here; callers add a letter or a minus.
  long tenths = std::lround(std::fabs(degrees) * 600.0);
  const long whole = tenths / 600;
  tenths %= 600;
  // Fewer than 100 tenths is less than 10 minutes and needs the leading zero: 17 becomes "01,7".
  return std::to_string(whole) + "°" + (tenths < 100 ? "0" : "") + fixed(static_cast<double>(tenths) / 10.0, 1, separator) + "′";
}

std::string bearingText(double degrees, std::string_view separator) {
  // Rounded before the comparison, so that 359.96 becomes 360.0 and is shown as 0,0° instead of
  // 360,0°.
  double shown = std::round(degrees * 10.0) / 10.0;
  if (shown >= 360.0) shown -= 360.0;
  return fixed(shown, 1, separator) + "°";
}

// An amplitude as navigators write it: the angle from east at rising
// (from west at setting), toward north or south: "E 44,1° S".
std::string amplitudeText(double bearing, bool rising, std::string_view separator) {
  // Positive means clockwise from east or west. Clockwise from east leads south, but clockwise
  // from west leads north, hence the swapped letters below: rising at 134.1 gives 44.1 and S,
  // setting at 225.9 gives -44.1 and also S.
  const double fromCardinal = rising ? bearing - 90.0 : bearing - 270.0;
  const char* toward = rising ? (fromCardinal > 0.0 ? "S" : "N") : (fromCardinal > 0.0 ? "N" : "S");
  return bearingText(bearing, separator) + " (" + (rising ? "E " : "W ") + fixed(std::fabs(fromCardinal), 1, separator) +
         "° " + toward + ")";
}

std::string dateText(int year, int month, int day) {
  return twoDigits(day) + "." + twoDigits(month) + "." + std::to_string(year);
}

// Rounds to whole minutes before splitting, so 60 minutes carry into the degrees. The letter
// follows the unrounded sign: a latitude of -0.004 reads "0°00′ S".
std::string placeText(const Place& p) {
  const auto part = [](double value, const char* positive, const char* negative) {
    const long minutes = std::lround(std::fabs(value) * 60.0);
    return std::to_string(minutes / 60) + "°" + twoDigits(minutes % 60) + "′ " + (value < 0.0 ? negative : positive);
  };
  return part(p.latitude, "N", "S") + " " + part(p.longitude, "E", "W");
}

// Whole hours have no decimals, others one: 2 gives "+2", 5.5 gives "+5,5". Zero has no sign, and
// a negative value brings its own from fixed.
std::string hoursOffsetText(double hours, std::string_view separator) {
  return (hours > 0.0 ? "+" : "") + fixed(hours, std::floor(hours) == hours ? 0 : 1, separator);
}

// The stay is decided first, because begin and end are used only for a level that is crossed; a
// dash replaces whichever of the two is absent.
std::string levelText(const TwilightLevel& level) {
  if (level.stay == LevelStay::Always) return std::string(text(Text::almanacAllNight));
  if (level.stay == LevelStay::Never) return std::string(text(Text::almanacNone));
  return fill(Text::almanacBeginEnd, {clockText(level.begin).value_or("—"), clockText(level.end).value_or("—")});
}

std::string levelLabel(Text name, double altitude, std::string_view separator) {
  return std::string(text(name)) + " (" + (altitude < 0.0 ? "−" : "") + fixed(std::fabs(altitude), 0, separator) + "°)";
}

// Whenever hours holds a value, azimuth must hold one too, as it is read without a test. Without
// an event the text says so, and adds a reason only if the Moon stays up or down all day; on an
// ordinary day it can simply miss a rise or set, which come later from day to day.
std::string moonEventText(std::optional<double> hours, std::optional<double> azimuth, const MoonDay& m, bool rise,
                          std::string_view separator) {
  if (hours) return fill(Text::almanacMoonEvent, {clockText(*hours), bearingText(*azimuth, separator)});
  std::string shown(text(rise ? Text::almanacMoonNoRise : Text::almanacMoonNoSet));
  if (m.stay == LevelStay::Always) shown += text(Text::almanacMoonAllDayUp);
  if (m.stay == LevelStay::Never) shown += text(Text::almanacMoonAllDayDown);
  return shown;
}

std::string equationOfTimeText(double minutes) {
  const long seconds = std::lround(minutes * 60.0);
  const long magnitude = seconds < 0 ? -seconds : seconds;
  return fill(Text::almanacEquationOfTimeValue,
              {seconds < 0 ? "−" : "+", std::to_string(magnitude / 60), twoDigits(magnitude % 60)});
}

// Three cases: no Sun to refer to, a reference but no observed bearing, and a full result. In the
// last, trueBearing must be set along with compassError. A negative error is named W and shown
// without its sign.
std::string compassErrorText(const CompassCheck& c, std::string_view separator) {
  if (c.reference == BearingReference::None) return std::string(text(Text::almanacCompassNoSun));
  const std::string_view reference =
      text(c.reference == BearingReference::SunAtMoment ? Text::almanacBySunNow : Text::almanacByVisibleRise);
  if (!c.compassError) return fill(Text::almanacNoObservedBearing, {reference});
  const double e = *c.compassError;
  return fill(Text::almanacCompassErrorValue,
              {fixed(std::fabs(e), 1, separator), e < 0.0 ? "W" : "E", reference, bearingText(*c.trueBearing, separator)});
}

}  // namespace

// Clamped instead of wrapped: 23.995 hours rounds to 1440 minutes, and "00:00" would read as the
// start of the same day.
std::string clockText(double hours) {
  long minutes = std::lround(hours * 60.0);
  if (minutes > 1439) minutes = 1439;
  if (minutes < 0) minutes = 0;
  return twoDigits(minutes / 60) + ":" + twoDigits(minutes % 60);
}

// Passes an absent time through, so that each caller picks its own substitute. The inner call
// takes a plain double and so reaches the other overload.
std::optional<std::string> clockText(std::optional<double> hours) {
  if (!hours) return std::nullopt;
  return clockText(*hours);
}

// The enumerator's value is the index, so this array must keep the order of MoonLook.
std::string_view moonLookName(MoonLook look, Language language) {
  constexpr std::array<Text, 8> kNames = {Text::moonNew,           Text::moonWaxingCrescent, Text::moonFirstQuarter,
                                          Text::moonWaxingGibbous, Text::moonFull,           Text::moonWaningGibbous,
                                          Text::moonLastQuarter,   Text::moonWaningCrescent};
  return text(kNames[static_cast<std::size_t>(look)], language);
}

// Uses the same texts as the four matching looks above; the order must be that of PrincipalPhase.
std::string_view principalPhaseName(PrincipalPhase phase, Language language) {
  constexpr std::array<Text, 4> kNames = {Text::moonNew, Text::moonFirstQuarter, Text::moonFull, Text::moonLastQuarter};
  return text(kNames[static_cast<std::size_t>(phase)], language);
}

// Expects a run for which computed() is true; the message is not looked at here. The order of the
// add calls is the order of the rows.
std::vector<AlmanacRow> almanacRows(const AlmanacRun& run, std::string_view sep) {
  const AlmanacRequest& r = run.request;
  const Almanac& a = run.almanac;
  const std::string moment = clockText(r.momentMinutes / 60.0);
  const std::string none(text(Text::almanacNone));
  std::vector<AlmanacRow> rows;
  const auto add = [&rows](AlmanacSection section, std::string label, std::string value) {
    rows.push_back({section, std::move(label), std::move(value)});
  };
  add(AlmanacSection::Heading, "",
      fill(Text::almanacHeading,
           {dateText(r.year, r.month, r.day), placeText(r.place), hoursOffsetText(r.zoneOffsetHours, sep)}));

  const MoonDay& m = a.moon;
  add(AlmanacSection::Moon, "", std::string(text(Text::almanacMoon)));
  add(AlmanacSection::Moon, std::string(text(Text::almanacMoonrise)), moonEventText(m.rise, m.riseAzimuth, m, true, sep));
  add(AlmanacSection::Moon, std::string(text(Text::almanacMoonset)), moonEventText(m.set, m.setAzimuth, m, false, sep));
  add(AlmanacSection::Moon, std::string(text(Text::almanacUpperTransit)), clockText(m.transit).value_or(none));
  // The illumination is a fraction and is shown as a whole percentage: 0.503 gives 50.
  add(AlmanacSection::Moon, fill(Text::almanacPhaseAt, {moment}),
      fill(Text::almanacPhaseValue, {moonLookName(m.look, language()), fixed(m.illumination * 100.0, 0, sep),
                                     fixed(m.ageDays, 1, sep)}));
  // Phases are held in UTC and shown in the request's zone, which can change the date: 23:30 UTC
  // is 01:30 on the next day at +2.
  for (const MoonPhaseMoment& phase : m.nextPhases) {
    const ZoneDateTime z = zoneDateTimeOf(phase.julianDateUtc, r.zoneOffsetHours);
    constexpr std::array<Text, 4> kLabels = {Text::almanacNewMoon, Text::almanacFirstQuarter, Text::almanacFullMoon,
                                             Text::almanacLastQuarter};
    add(AlmanacSection::Moon, std::string(text(kLabels[static_cast<std::size_t>(phase.phase)])),
        dateText(z.year, z.month, z.day) + " " + clockText(z.minutes / 60.0));
  }

  const SunMoment& s = a.sun;
  add(AlmanacSection::Sun, "", fill(Text::almanacSunAt, {moment}));
  add(AlmanacSection::Sun, std::string(text(Text::almanacGha)), degreesMinutes(s.greenwichHourAngle, sep));
  // degreesMinutes drops the sign, so the letter alone tells south from north; zero counts as
  // north.
  add(AlmanacSection::Sun, std::string(text(Text::almanacDeclination)), degreesMinutes(s.declination, sep) + (s.declination < 0.0 ? " S" : " N"));
  add(AlmanacSection::Sun, std::string(text(Text::almanacEquationOfTime)), equationOfTimeText(s.equationOfTimeMinutes));
  add(AlmanacSection::Sun, std::string(text(Text::almanacSemiDiameter)), fixed(s.semiDiameterArcmin, 1, sep) + "′");
  // Puts back the sign that degreesMinutes drops, for altitudes below the horizon.
  const auto signedAngle = [&](double degrees) { return (degrees < 0.0 ? "−" : "") + degreesMinutes(degrees, sep); };
  // noonAltitude must be set whenever meridianPassage is, since only the latter is tested.
  add(AlmanacSection::Sun, std::string(text(Text::almanacMeridianPassage)),
      s.meridianPassage
          ? fill(Text::almanacMeridianPassageValue, {clockText(*s.meridianPassage), signedAngle(*s.noonAltitude)})
          : none);
  add(AlmanacSection::Sun, std::string(text(Text::almanacAltitude)),
      signedAngle(s.altitude) +
          (s.altitudeRefracted ? fill(Text::almanacRefracted, {signedAngle(*s.altitudeRefracted)}) : std::string()));
  add(AlmanacSection::Sun, std::string(text(Text::almanacTrueBearing)), bearingText(s.azimuth, sep));

  const CompassCheck& c = a.compass;
  const auto amplitude = [&](std::optional<double> bearing, bool rising) {
    return bearing ? amplitudeText(*bearing, rising, sep) : none;
  };
  add(AlmanacSection::Compass, "", std::string(text(Text::almanacCompass)));
  add(AlmanacSection::Compass, std::string(text(Text::almanacRiseCelestial)), amplitude(c.riseCelestial, true));
  add(AlmanacSection::Compass, std::string(text(Text::almanacRiseVisible)), amplitude(c.riseVisible, true));
  add(AlmanacSection::Compass, std::string(text(Text::almanacSetCelestial)), amplitude(c.setCelestial, false));
  add(AlmanacSection::Compass, std::string(text(Text::almanacSetVisible)), amplitude(c.setVisible, false));
  add(AlmanacSection::Compass, std::string(text(Text::almanacEyeHeight)),
      fill(Text::almanacEyeHeightValue,
           {fixed(r.eyeHeightMetres, r.eyeHeightMetres == std::floor(r.eyeHeightMetres) ? 0 : 1, sep),
            fixed(c.dipArcmin, 1, sep)}));
  add(AlmanacSection::Compass, std::string(text(Text::almanacCompassError)), compassErrorText(c, sep));

  const Twilight& t = a.twilight;
  add(AlmanacSection::Twilight, "", std::string(text(Text::almanacTwilight)));
  // A crossing has its own sunrise and sunset sentence here; the other two stays share the wording
  // of levelText.
  add(AlmanacSection::Twilight, std::string(text(Text::almanacSunriseSunset)),
      t.sun.stay == LevelStay::Crosses ? fill(Text::almanacSunriseSunsetValue,
                                              {clockText(t.sun.begin).value_or("—"), clockText(t.sun.end).value_or("—")})
                                       : levelText(t.sun));
  // The altitude in each label comes from the level itself, so the label follows the value held
  // there.
  add(AlmanacSection::Twilight, levelLabel(Text::almanacCivil, t.civil.altitude, sep), levelText(t.civil));
  add(AlmanacSection::Twilight, levelLabel(Text::almanacNautical, t.nautical.altitude, sep), levelText(t.nautical));
  add(AlmanacSection::Twilight, levelLabel(Text::almanacAstronomical, t.astro.altitude, sep), levelText(t.astro));
  return rows;
}

}  // namespace sunrise
