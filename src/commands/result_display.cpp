#include "commands/result_display.h"

#include "common/number_text.h"
#include "report/report_text.h"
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

// The sentence of an event's clock time, its hour 24 shown as 0.
std::string eventText(std::string_view prefix, const ClockTime& time, std::string_view sep) {
  return clockText(prefix, shownClockHour(time.hour), time.minute, sep);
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

void showDayResult(const DayResult& r, std::string_view latitudeSide, bool southern, std::string_view sep,
                   ResultWindow& w) {
  w.julianDate = "Юлианская дата " + numberText(r.julianDate, sep) + " ( " + numberText(r.dayOfYear) + " )";

  if (r.kind == DayKind::PolarNight || r.kind == DayKind::PolarDay) {
    // The night banner and the year-report button's stand-by twin for a
    // polar night, the day banner and the button itself for a polar day.
    const bool night = r.kind == DayKind::PolarNight;
    w.sunrise = night ? "Полярная ночь!" : "Полярный день!";
    w.dayBanner = !night;
    w.nightBanner = night;
    w.yearReportButton = !night;
    w.yearReportStandBy = night;
    clearResultLabels(w);
    return;
  }

  w.durations = std::string(kDurationsPrefix) + numberText(r.civilShownMinutes, sep) + " / " +
              numberText(r.nauticalPartMinutes, sep);
  if (r.astroPartMinutes > 0.0) {
    w.durations += " / " + numberText(r.astroPartMinutes, sep);
    w.durationsTooltip = ResultWindow::kThreeTwilightsTooltip;
  } else {
    w.durationsTooltip = kTwoTwilightsTooltip;
  }

  w.dayLength = clockText("Долгота дня ", r.dayLengthHours, r.dayLengthMinutes, sep);
  w.culmination = eventText("Кульминация в ", r.culmination, sep);
  w.sunrise = eventText("Восход солнца в ", r.sunrise, sep);
  w.sunset = eventText("Заход солнца в ", r.sunset, sep);
  if (sunDoesNotSet(r.setCosine)) {
    // The sunset of the formulas falls on the meridian: that is the
    // culmination, and the Sun does not set after it.
    w.sunset = kSunDoesNotSetText;
    w.culmination = eventText("Кульминация в ", r.sunset, sep);
    w.dayLength.clear();
  }
  w.declination = "Склонение Солнца " + numberText(r.declination, sep) + " град";

  const double azimuth = shownRiseAzimuth(r.riseAzimuth, southern);
  w.azimuth = "Азимут восхода " + std::string(latitudeSide) + " " + numberText(azimuth, sep) + " град" + " E";

  w.civilBegin = eventText("Начало гражданских сумерек в ", r.civilBegin, sep);
  w.civilEnd = eventText("Конец гражданских сумерек в ", r.civilEnd, sep);
  w.nauticalBegin = eventText("Начало навигационных сумерек в ", r.nauticalBegin, sep);
  w.nauticalEnd = eventText("Конец навигационных сумерек в ", r.nauticalEnd, sep);
  w.astroBegin = eventText("Начало астрономических сумерек в ", r.astroBegin, sep);
  w.astroEnd = eventText("Конец астрономических сумерек в ", r.astroEnd, sep);

  if (r.astroAllNight) {
    w.astroBegin = "Астрономические сумерки всю ночь!";
    w.astroEnd = " ";
  }
  if (r.nauticalAllNight) {
    w.durations = std::string(kDurationsPrefix) + numberText(r.civilShownMinutes, sep);
    w.durationsTooltip = kCivilTooltip;
    w.nauticalBegin = "Навигационные сумерки всю ночь !";
    w.nauticalEnd.clear();
    w.astroBegin.clear();
  }

  const std::string_view kind = kindText(r.kind);
  if (!kind.empty()) {
    w.civilBegin = kind;
    w.dayBanner = false;
    w.nightBanner = false;
    w.yearReportButton = false;
    w.penguins = true;
    w.yearReportStandBy = true;
    for (std::string* label : {&w.civilEnd, &w.nauticalBegin, &w.nauticalEnd, &w.astroBegin, &w.astroEnd, &w.durations})
      label->clear();
  }
}

}  // namespace sunrise
