#include "commands/almanac_rows.h"

#include <array>
#include <charconv>
#include <cmath>

namespace sunrise {

namespace {

// x with the given number of decimals and the given separator.
std::string fixed(double x, int decimals, std::string_view separator) {
  const double scale = std::pow(10.0, decimals);
  double rounded = std::round(x * scale) / scale;
  if (rounded == 0.0) rounded = 0.0;  // no "-0"
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded, std::chars_format::fixed,
                                    decimals);
  std::string text(buffer.data(), result.ptr);
  if (const auto dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, separator);
  return text;
}

std::string twoDigits(long n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Degrees and minutes to 0.1', "23°01,7′".
std::string degreesMinutes(double degrees, std::string_view separator) {
  long tenths = std::lround(std::fabs(degrees) * 600.0);
  const long whole = tenths / 600;
  tenths %= 600;
  return std::to_string(whole) + "°" + (tenths < 100 ? "0" : "") + fixed(static_cast<double>(tenths) / 10.0, 1, separator) + "′";
}

std::string bearingText(double degrees, std::string_view separator) {
  double shown = std::round(degrees * 10.0) / 10.0;
  if (shown >= 360.0) shown -= 360.0;
  return fixed(shown, 1, separator) + "°";
}

// An amplitude as navigators write it: the angle from east at rising
// (from west at setting), toward north or south: "E 44,1° S".
std::string amplitudeText(double bearing, bool rising, std::string_view separator) {
  const double fromCardinal = rising ? bearing - 90.0 : bearing - 270.0;
  const char* toward = rising ? (fromCardinal > 0.0 ? "S" : "N") : (fromCardinal > 0.0 ? "N" : "S");
  return bearingText(bearing, separator) + " (" + (rising ? "E " : "W ") + fixed(std::fabs(fromCardinal), 1, separator) +
         "° " + toward + ")";
}

std::string dateText(int year, int month, int day) {
  return twoDigits(day) + "." + twoDigits(month) + "." + std::to_string(year);
}

std::string placeText(const Place& p) {
  const auto part = [](double value, const char* positive, const char* negative) {
    const long minutes = std::lround(std::fabs(value) * 60.0);
    return std::to_string(minutes / 60) + "°" + twoDigits(minutes % 60) + "′ " + (value < 0.0 ? negative : positive);
  };
  return part(p.latitude, "N", "S") + " " + part(p.longitude, "E", "W");
}

std::string hoursOffsetText(double hours, std::string_view separator) {
  return (hours > 0.0 ? "+" : "") + fixed(hours, std::floor(hours) == hours ? 0 : 1, separator);
}

std::string levelText(const TwilightLevel& level) {
  if (level.stay == LevelStay::Always) return "всю ночь";
  if (level.stay == LevelStay::Never) return "нет";
  return "начало " + clockText(level.begin).value_or("—") + ", конец " + clockText(level.end).value_or("—");
}

std::string levelLabel(std::string_view name, double altitude, std::string_view separator) {
  return std::string(name) + " (" + (altitude < 0.0 ? "−" : "") + fixed(std::fabs(altitude), 0, separator) + "°)";
}

std::string moonEventText(std::optional<double> hours, std::optional<double> azimuth, const MoonDay& m, bool rise,
                          std::string_view separator) {
  if (hours) return clockText(*hours) + ", азимут " + bearingText(*azimuth, separator);
  std::string text = rise ? "Луна не восходит" : "Луна не заходит";
  if (m.stay == LevelStay::Always) text += " (весь день над горизонтом)";
  if (m.stay == LevelStay::Never) text += " (весь день под горизонтом)";
  return text;
}

std::string equationOfTimeText(double minutes) {
  const long seconds = std::lround(minutes * 60.0);
  const long magnitude = seconds < 0 ? -seconds : seconds;
  return std::string(seconds < 0 ? "−" : "+") + std::to_string(magnitude / 60) + " мин " + twoDigits(magnitude % 60) +
         " с";
}

std::string compassErrorText(const CompassCheck& c, std::string_view separator) {
  if (c.reference == BearingReference::None) return "Солнце не видно: сверить компас не по чему";
  const std::string reference =
      c.reference == BearingReference::SunAtMoment ? "по Солнцу в этот момент" : "по видимому восходу";
  if (!c.compassError) return "наблюдаемый пеленг не задан (сверка " + reference + ")";
  const double e = *c.compassError;
  return fixed(std::fabs(e), 1, separator) + "° " + (e < 0.0 ? "W" : "E") + " (" + reference + ": истинный " +
         bearingText(*c.trueBearing, separator) + ")";
}

}  // namespace

std::string clockText(double hours) {
  long minutes = std::lround(hours * 60.0);
  if (minutes > 1439) minutes = 1439;
  if (minutes < 0) minutes = 0;
  return twoDigits(minutes / 60) + ":" + twoDigits(minutes % 60);
}

std::optional<std::string> clockText(std::optional<double> hours) {
  if (!hours) return std::nullopt;
  return clockText(*hours);
}

std::string_view moonLookName(MoonLook look) {
  constexpr std::array<std::string_view, 8> kNames = {"новолуние",       "растущий серп",   "первая четверть",
                                                       "растущая луна",   "полнолуние",      "убывающая луна",
                                                       "последняя четверть", "убывающий серп"};
  return kNames[static_cast<std::size_t>(look)];
}

std::string_view principalPhaseName(PrincipalPhase phase) {
  constexpr std::array<std::string_view, 4> kNames = {"новолуние", "первая четверть", "полнолуние",
                                                       "последняя четверть"};
  return kNames[static_cast<std::size_t>(phase)];
}

std::vector<AlmanacRow> almanacRows(const AlmanacRun& run, std::string_view sep) {
  const AlmanacRequest& r = run.request;
  const Almanac& a = run.almanac;
  const std::string moment = clockText(r.momentMinutes / 60.0);
  std::vector<AlmanacRow> rows;
  const auto add = [&rows](AlmanacSection section, std::string label, std::string value) {
    rows.push_back({section, std::move(label), std::move(value)});
  };
  add(AlmanacSection::Heading, "",
      "Альманах на " + dateText(r.year, r.month, r.day) + ", " + placeText(r.place) + ", время зоны UTC" +
          hoursOffsetText(r.zoneOffsetHours, sep));

  const MoonDay& m = a.moon;
  add(AlmanacSection::Moon, "", "Луна");
  add(AlmanacSection::Moon, "Восход", moonEventText(m.rise, m.riseAzimuth, m, true, sep));
  add(AlmanacSection::Moon, "Заход", moonEventText(m.set, m.setAzimuth, m, false, sep));
  add(AlmanacSection::Moon, "Верхняя кульминация", clockText(m.transit).value_or("нет"));
  add(AlmanacSection::Moon, "Фаза в " + moment,
      std::string(moonLookName(m.look)) + ", освещено " + fixed(m.illumination * 100.0, 0, sep) + " %, возраст " +
          fixed(m.ageDays, 1, sep) + " сут");
  for (const MoonPhaseMoment& phase : m.nextPhases) {
    const ZoneDateTime z = zoneDateTimeOf(phase.julianDateUtc, r.zoneOffsetHours);
    constexpr std::array<std::string_view, 4> kLabels = {"Новолуние", "Первая четверть", "Полнолуние",
                                                          "Последняя четверть"};
    add(AlmanacSection::Moon, std::string(kLabels[static_cast<std::size_t>(phase.phase)]),
        dateText(z.year, z.month, z.day) + " " + clockText(z.minutes / 60.0));
  }

  const SunMoment& s = a.sun;
  add(AlmanacSection::Sun, "", "Солнце в " + moment);
  add(AlmanacSection::Sun, "Гринвичский часовой угол", degreesMinutes(s.greenwichHourAngle, sep));
  add(AlmanacSection::Sun, "Склонение", degreesMinutes(s.declination, sep) + (s.declination < 0.0 ? " S" : " N"));
  add(AlmanacSection::Sun, "Уравнение времени", equationOfTimeText(s.equationOfTimeMinutes));
  add(AlmanacSection::Sun, "Полудиаметр", fixed(s.semiDiameterArcmin, 1, sep) + "′");
  add(AlmanacSection::Sun, "Прохождение меридиана",
      s.meridianPassage ? clockText(*s.meridianPassage) + ", высота " + (*s.noonAltitude < 0.0 ? "−" : "") +
                              degreesMinutes(*s.noonAltitude, sep)
                        : "нет");
  add(AlmanacSection::Sun, "Высота центра", (s.altitude < 0.0 ? "−" : "") + degreesMinutes(s.altitude, sep) +
                                                (s.altitudeRefracted ? ", с рефракцией " +
                                                                           std::string(*s.altitudeRefracted < 0.0 ? "−" : "") +
                                                                           degreesMinutes(*s.altitudeRefracted, sep)
                                                                     : std::string()));
  add(AlmanacSection::Sun, "Истинный пеленг", bearingText(s.azimuth, sep));

  const CompassCheck& c = a.compass;
  const auto amplitude = [&](std::optional<double> bearing, bool rising) {
    return bearing ? amplitudeText(*bearing, rising, sep) : std::string("нет");
  };
  add(AlmanacSection::Compass, "", "Сверка компаса");
  add(AlmanacSection::Compass, "Восход, истинный горизонт", amplitude(c.riseCelestial, true));
  add(AlmanacSection::Compass, "Восход, видимый горизонт", amplitude(c.riseVisible, true));
  add(AlmanacSection::Compass, "Заход, истинный горизонт", amplitude(c.setCelestial, false));
  add(AlmanacSection::Compass, "Заход, видимый горизонт", amplitude(c.setVisible, false));
  add(AlmanacSection::Compass, "Высота глаза",
      fixed(r.eyeHeightMetres, r.eyeHeightMetres == std::floor(r.eyeHeightMetres) ? 0 : 1, sep) +
          " м, наклонение горизонта " + fixed(c.dipArcmin, 1, sep) + "′");
  add(AlmanacSection::Compass, "Поправка компаса", compassErrorText(c, sep));

  const Twilight& t = a.twilight;
  add(AlmanacSection::Twilight, "", "Солнце над горизонтом и сумерки");
  add(AlmanacSection::Twilight, "Восход и заход (центр на −0°50′)",
      t.sun.stay == LevelStay::Crosses ? "восход " + clockText(t.sun.begin).value_or("—") + ", заход " +
                                             clockText(t.sun.end).value_or("—")
                                       : levelText(t.sun));
  add(AlmanacSection::Twilight, levelLabel("Гражданские", t.civil.altitude, sep), levelText(t.civil));
  add(AlmanacSection::Twilight, levelLabel("Навигационные", t.nautical.altitude, sep), levelText(t.nautical));
  add(AlmanacSection::Twilight, levelLabel("Астрономические", t.astro.altitude, sep), levelText(t.astro));
  return rows;
}

}  // namespace sunrise
