/*
 * Turns a computed day into the Russian texts and picture flags of the result window.
 * showDayResult works by overwriting: the polar kinds return early with a single text, otherwise
 * the labels are filled as for an ordinary day, then the all-night cases replace some of them, and
 * last the special kinds of day replace or empty more. The order of these steps matters, since a
 * later one must win over an earlier one. An ordinary day sets no picture flag, so the pictures
 * stay as the caller passed them.
 */
#include "window/result_display.h"

#include "common/number_text.h"
#include "common/numeric.h"
#include "solar/event_times.h"

namespace sunrise {

namespace {

constexpr std::string_view kDurationsPrefix = "Продолжительность сумерек  ";
constexpr std::string_view kThreeTwilightsTooltip =
    "Продолжительность сумерек гражданских/навигационных/астрономических в минутах";
constexpr std::string_view kTwoTwilightsTooltip = "Продолжительность гражданских / навигационных сумерек";
constexpr std::string_view kCivilTooltip = "Продолжительность гражданских сумерек";


// The empty text for the other kinds is also the signal by which showDayResult tells that no
// special kind applies.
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
  // Pads whole minutes to two digits: 9 is shown as 09, 10 as it is.
  if (minute <= 9.0) text += "0";
  text += numberText(minute, sep);
  text += " мин";
  return text;
}

void showDayResult(const DayResult& r, std::string_view latitudeSide, std::string_view sep,
                   ResultWindow& w) {
  w.julianDate = "Юлианская дата " + numberText(r.julianDate, sep) + " ( " + numberText(r.dayOfYear) + " )";

  if (r.kind == DayKind::PolarNight) {
    w.sunrise = "Полярная ночь!";
    w.nightBanner = true;
    w.dayBanner = false;
    w.yearReportButton = false;
    w.yearReportStandBy = true;
    // Spares the sunrise label, so the polar text set above stays as the one result shown.
    clearResultLabels(w);
    return;
  }
  if (r.kind == DayKind::PolarDay) {
    w.sunrise = "Полярный день!";
    w.dayBanner = true;
    w.nightBanner = false;
    w.yearReportButton = true;
    w.yearReportStandBy = false;
    clearResultLabels(w);
    return;
  }

  w.durations = std::string(kDurationsPrefix) + numberText(r.civilShownMinutes, sep) + " / " +
              numberText(r.nauticalPartMinutes, sep);
  // With no astronomical part, the third number and its mention in the tooltip are left out
  // together, so that the tooltip matches the numbers shown.
  if (r.astroPartMinutes > 0.0) {
    w.durations += " / " + numberText(r.astroPartMinutes, sep);
    w.durationsTooltip = kThreeTwilightsTooltip;
  } else {
    w.durationsTooltip = kTwoTwilightsTooltip;
  }

  w.dayLength = clockText("Долгота дня ", r.dayLengthHours, r.dayLengthMinutes, sep);
  w.culmination = clockText("Кульминация в ", shownClockHour(r.culminationHour), r.culminationMinute, sep);
  w.sunrise = clockText("Восход солнца в ", shownClockHour(r.sunriseHour), r.sunriseMinute, sep);
  w.sunset = clockText("Заход солнца в ", shownClockHour(r.sunsetHour), r.sunsetMinute, sep);
  w.declination = "Склонение Солнца " + numberText(r.declination, sep) + " град";

  // The azimuth is written from the pole of the observer's side towards east, so in the south it
  // is counted from S: 120 becomes 180 - 120 = 60, shown as "S 60 град E". In the north the value
  // is used as it is.
  const double azimuth = latitudeSide == "S" ? roundEven(180.0 - r.riseAzimuth, 2) : r.riseAzimuth;
  w.azimuth = "Азимут восхода " + std::string(latitudeSide) + " " + numberText(azimuth, sep) + " град" + " E";

  w.civilBegin = clockText("Начало гражданских сумерек в ", shownClockHour(r.civilBeginHour), r.civilBeginMinute, sep);
  w.civilEnd = clockText("Конец гражданских сумерек в ", shownClockHour(r.civilEndHour), r.civilEndMinute, sep);
  w.nauticalBegin = clockText("Начало навигационных сумерек в ", shownClockHour(r.nauticalBeginHour), r.nauticalBeginMinute, sep);
  w.nauticalEnd = clockText("Конец навигационных сумерек в ", shownClockHour(r.nauticalEndHour), r.nauticalEndMinute, sep);
  w.astroBegin = clockText("Начало астрономических сумерек в ", shownClockHour(r.astroBeginHour), r.astroBeginMinute, sep);
  w.astroEnd = clockText("Конец астрономических сумерек в ", shownClockHour(r.astroEndHour), r.astroEndMinute, sep);

  if (r.astroAllNight) {
    w.astroBegin = "Астрономические сумерки всю ночь!";
    // A single blank, not an empty text.
    w.astroEnd = " ";
  }
  // Comes after the astronomical case because it empties that text: when nautical twilight lasts
  // all night, just the civil duration is left, with a tooltip to match.
  if (r.nauticalAllNight) {
    w.durations = std::string(kDurationsPrefix) + numberText(r.civilShownMinutes, sep);
    w.durationsTooltip = kCivilTooltip;
    w.nauticalBegin = "Навигационные сумерки всю ночь !";
    w.nauticalEnd.clear();
    w.astroBegin.clear();
  }

  const std::string_view kind = kindText(r.kind);
  if (!kind.empty()) {
    // The name of the kind takes the label of the civil beginning, which is why that label is
    // missing from the list emptied below. Sunrise, sunset, culmination, day length, declination,
    // azimuth and the Julian date stay.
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
