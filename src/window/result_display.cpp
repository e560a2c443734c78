#include "window/result_display.h"

#include "common/number_text.h"
#include "solar/event_times.h"

namespace sunrise {

namespace {

constexpr std::string_view kDurationsPrefix = "Продолжительность сумерек  ";
constexpr std::string_view kTwoTwilightsTooltip = "Продолжительность гражданских / навигационных сумерек";
constexpr std::string_view kCivilTooltip = "Продолжительность гражданских сумерек";


std::string_view kindText(DayKind kind) {
  switch (kind) {
    case DayKind::TwilightNight: return "Сумеречная ночь!";
    case DayKind::WhiteTwilightDay: return "Белый сумеречный день!";
    case DayKind::WhiteNights: return "Белые ночи!";
    case DayKind::TwilightDay: return "Сумеречный день!";
    default: return "";
  }
}

}  // namespace

std::string clockText(std::string_view prefix, double hour, double minute, std::string_view sep) {
  std::string text(prefix);
  text += numberText(hour, sep);
  text += " час ";
  if (minute <= 9.0) text += "0";
  text += numberText(minute, sep);
  text += " мин";
  return text;
}

void showDayResult(const DayResult& r, std::string_view latitudeSide, std::string_view sep,
                   ResultWindow& w) {
  w.Label14 = "Юлианская дата " + numberText(r.julianDate, sep) + " ( " + numberText(r.dayOfYear) + " )";

  if (r.kind == DayKind::PolarNight || r.kind == DayKind::PolarDay) {
    // The night banner and the year-report button's stand-by twin for a
    // polar night, the day banner and the button itself for a polar day.
    const bool night = r.kind == DayKind::PolarNight;
    w.Label1 = night ? "Полярная ночь!" : "Полярный день!";
    w.Image1 = !night;
    w.Image2 = night;
    w.Image8 = !night;
    w.Image9 = night;
    clearResultLabels(w);
    return;
  }

  w.Label37 = std::string(kDurationsPrefix) + numberText(r.civilShownMinutes, sep) + " / " +
              numberText(r.nauticalPartMinutes, sep);
  if (r.astroPartMinutes > 0.0) {
    w.Label37 += " / " + numberText(r.astroPartMinutes, sep);
    w.label37Tooltip = kThreeTwilightsTooltip;
  } else {
    w.label37Tooltip = kTwoTwilightsTooltip;
  }

  w.Label8 = clockText("Долгота дня ", r.dayLengthHours, r.dayLengthMinutes, sep);
  w.Label9 = clockText("Кульминация в ", shownClockHour(r.culminationHour), r.culminationMinute, sep);
  w.Label1 = clockText("Восход солнца в ", shownClockHour(r.sunriseHour), r.sunriseMinute, sep);
  w.Label23 = clockText("Заход солнца в ", shownClockHour(r.sunsetHour), r.sunsetMinute, sep);
  w.Label12 = "Склонение Солнца " + numberText(r.declination, sep) + " град";

  const double azimuth = shownRiseAzimuth(r.riseAzimuth, latitudeSide);
  w.Label13 = "Азимут восхода " + std::string(latitudeSide) + " " + numberText(azimuth, sep) + " град" + " E";

  w.Label2 = clockText("Начало гражданских сумерек в ", shownClockHour(r.civilBeginHour), r.civilBeginMinute, sep);
  w.Label3 = clockText("Конец гражданских сумерек в ", shownClockHour(r.civilEndHour), r.civilEndMinute, sep);
  w.Label4 = clockText("Начало навигационных сумерек в ", shownClockHour(r.nauticalBeginHour), r.nauticalBeginMinute, sep);
  w.Label5 = clockText("Конец навигационных сумерек в ", shownClockHour(r.nauticalEndHour), r.nauticalEndMinute, sep);
  w.Label6 = clockText("Начало астрономических сумерек в ", shownClockHour(r.astroBeginHour), r.astroBeginMinute, sep);
  w.Label7 = clockText("Конец астрономических сумерек в ", shownClockHour(r.astroEndHour), r.astroEndMinute, sep);

  if (r.astroAllNight) {
    w.Label6 = "Астрономические сумерки всю ночь!";
    w.Label7 = " ";
  }
  if (r.nauticalAllNight) {
    w.Label37 = std::string(kDurationsPrefix) + numberText(r.civilShownMinutes, sep);
    w.label37Tooltip = kCivilTooltip;
    w.Label4 = "Навигационные сумерки всю ночь !";
    w.Label5.clear();
    w.Label6.clear();
  }

  const std::string_view kind = kindText(r.kind);
  if (!kind.empty()) {
    w.Label2 = kind;
    w.Image1 = false;
    w.Image2 = false;
    w.Image8 = false;
    w.Image7 = true;
    w.Image9 = true;
    for (std::string* label : {&w.Label3, &w.Label4, &w.Label5, &w.Label6, &w.Label7, &w.Label37})
      label->clear();
  }
}

}  // namespace sunrise
