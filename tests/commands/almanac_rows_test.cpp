// The almanac box's table of rows, for the faces to bind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/almanac_rows.h"

namespace sunrise {
namespace {

// The sides N and E and zone 3 are fixed here, so the helper suits places in north-eastern
// longitudes near that zone. Fields it does not set, such as the twilight correction, keep the
// defaults of FieldTexts, and a test that needs another value changes the returned copy.
FieldTexts fieldsOf(std::string day, std::string month, std::string year, std::string latitude,
                    std::string latitudeMinutes, std::string longitude, std::string longitudeMinutes) {
  FieldTexts f;
  f.day = std::move(day);
  f.month = std::move(month);
  f.year = std::move(year);
  f.latitudeDegrees = std::move(latitude);
  f.latitudeMinutes = std::move(latitudeMinutes);
  f.latitudeSide = "N";
  f.longitudeDegrees = std::move(longitude);
  f.longitudeMinutes = std::move(longitudeMinutes);
  f.longitudeSide = "E";
  f.zone = "3";
  return f;
}

// Labels are compared exactly and the first match wins. A missing label comes back as a text
// naming it, so the failing comparison shows which row was not found.
std::string valueOf(const std::vector<AlmanacRow>& rows, const std::string& label) {
  for (const AlmanacRow& row : rows)
    if (row.label == label) return row.value;
  return "(no row " + label + ")";
}

TEST(AlmanacRows, TheWorkedExamplesRowsInTheBoxsOrder) {
  const AlmanacRun run = runAlmanacCommand(fieldsOf("1", "1", "2024", "55", "45", "37", "37"), {});
  ASSERT_TRUE(run.computed());
  const std::vector<AlmanacRow> rows = almanacRows(run, ",");
  // A row with an empty label is a heading whose text sits in value, so collecting those rows
  // checks the order of the sections as well.
  std::vector<std::string> headings;
  for (const AlmanacRow& row : rows)
    if (row.label.empty()) headings.push_back(row.value);
  EXPECT_EQ(headings, (std::vector<std::string>{"Альманах на 01.01.2024, 55°45′ N 37°37′ E, время зоны UTC+3", "Луна",
                                                "Солнце в 12:00", "Сверка компаса",
                                                "Солнце над горизонтом и сумерки"}));
  EXPECT_EQ(valueOf(rows, "Восход и заход (центр на −0°50′)"), "восход 08:59, заход 16:07");
  EXPECT_EQ(valueOf(rows, "Гражданские (−6°)"), "начало 08:13, конец 16:53");
  EXPECT_EQ(valueOf(rows, "Склонение"), "23°01,7′ S");
  EXPECT_EQ(valueOf(rows, "Новолуние"), "11.01.2024 14:57");
  EXPECT_EQ(valueOf(rows, "Фаза в 12:00"), "убывающая луна, освещено 75 %, возраст 19,4 сут");
  // The quadrant form counts from east: 134.1° − 90° = 44.1° towards south.
  EXPECT_EQ(valueOf(rows, "Восход, истинный горизонт"), "134,1° (E 44,1° S)");
  // The separator must touch decimals alone. The heading's commas and the full stops of its date
  // stay as they are, while 23°01,7′ turns into 23°01.7′.
  EXPECT_EQ(almanacRows(run, ".")[0].value, rows[0].value);
  EXPECT_EQ(valueOf(almanacRows(run, "."), "Склонение"), "23°01.7′ S");
}

TEST(AlmanacRows, PolarNightAndWhiteNightsInWords) {
  // At noon the Sun stands near 90° − 69° − 23.4° = −2.4°, below the −0°50′ of sunrise but above
  // −6°. Sunrise is therefore absent while civil twilight still has a beginning and an end.
  const AlmanacRun night = runAlmanacCommand(fieldsOf("21", "12", "2024", "68", "59", "33", "06"), {});
  const std::vector<AlmanacRow> rows = almanacRows(night, ",");
  EXPECT_EQ(valueOf(rows, "Восход и заход (центр на −0°50′)"), "нет");
  EXPECT_EQ(valueOf(rows, "Гражданские (−6°)"), "начало 10:23, конец 15:09");
  EXPECT_EQ(valueOf(rows, "Восход, видимый горизонт"), "нет");
  // At midnight in June the Sun stays about 69° + 23.4° − 90° = 2.4° above the horizon. It crosses
  // none of the levels, and the wording differs from the winter case, where it stays below.
  const AlmanacRun white = runAlmanacCommand(fieldsOf("21", "6", "2024", "68", "59", "33", "06"), {});
  const std::vector<AlmanacRow> summer = almanacRows(white, ",");
  EXPECT_EQ(valueOf(summer, "Восход и заход (центр на −0°50′)"), "всю ночь");
  EXPECT_EQ(valueOf(summer, "Навигационные (−12°)"), "всю ночь");
}

TEST(AlmanacRows, TheTwilightFieldNamesTheCivilLevel) {
  FieldTexts f = fieldsOf("1", "1", "2024", "55", "45", "37", "37");
  f.twilight = "-7";
  const AlmanacRun run = runAlmanacCommand(f, {});
  ASSERT_TRUE(run.computed()) << *run.message;
  // The label carries the typed correction, so a row still named −6° would not be found. Only the
  // start of the time is compared, which admits 08:00 to 08:09, earlier than the 08:13 of −6°.
  EXPECT_NE(valueOf(almanacRows(run, ","), "Гражданские (−7°)").find("начало 08:0"), std::string::npos);
}

TEST(AlmanacRows, CompassErrorEastOrWest) {
  AlmanacOptions options;
  // The error is the true bearing less the observed one: 172.3° − 170° = 2.3°, named E when
  // positive. Below, 132.2° − 175° = −42.8° is shown without its sign and named W.
  options.observedBearing = 170.0;
  const AlmanacRun run = runAlmanacCommand(fieldsOf("1", "1", "2024", "55", "45", "37", "37"), options);
  EXPECT_EQ(valueOf(almanacRows(run, ","), "Поправка компаса"),
            "2,3° E (по Солнцу в этот момент: истинный 172,3°)");
  options.observedBearing = 175.0;
  options.momentMinutes = 3 * 60;  // before sunrise: the visible sunrise's bearing, 132.2°
  const AlmanacRun dawn = runAlmanacCommand(fieldsOf("1", "1", "2024", "55", "45", "37", "37"), options);
  EXPECT_EQ(valueOf(almanacRows(dawn, ","), "Поправка компаса"), "42,8° W (по видимому восходу: истинный 132,2°)");
}

TEST(AlmanacRows, ClockTextRoundsToTheMinuteWithinTheDay) {
  EXPECT_EQ(clockText(8.0 + 59.4 / 60.0), "08:59");
  EXPECT_EQ(clockText(8.0 + 59.6 / 60.0), "09:00");
  // Rounding 23:59.8 would give 24:00, so the last minute of the day is held at 23:59, whereas
  // 08:59.6 does carry into the next hour.
  EXPECT_EQ(clockText(24.0 - 0.2 / 60.0), "23:59");
  EXPECT_EQ(clockText(std::optional<double>()), std::nullopt);
}

}  // namespace
}  // namespace sunrise
