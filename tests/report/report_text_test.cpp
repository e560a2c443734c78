/*
 * Checks the text side of the year report: the names of its files, the pattern that recognises
 * them, the header line, the table rows and the conversion to Windows-1251. Typed fields become
 * input through the solar fixtures. Rows are either filled in by hand, to reach one formatting
 * rule at a time, or computed by computeYearTable for a real place. Apart from the code page's own
 * test, the expected strings are exact UTF-8 texts with their markup, so a change of wording or
 * tags in them shows here. The language is shared state, and the test that switches it puts
 * Russian back at its end.
 */
#include "report/report_text.h"
#include "texts/texts.h"

#include <gtest/gtest.h>

#include <string>

#include "common/html_text.h"
#include "common/windows1251.h"
#include "solar/fixtures.h"

namespace sunrise {
namespace {

using testing::fieldsOf;
using testing::inputOf;
using testing::moscow;
using testing::Typed;

TEST(ReportText, NamesCarryTheDateAndTheRoundedLatitude) {
  struct Case {
    Typed typed;
    const char* sep;
    const char* name;
  };
  // The latitude is the degrees plus the minutes over 60, to two places: 59°56′ is 59.933, so
  // 59,93, and 33°52′ S becomes -33,87 with the hemisphere as a sign. Whole degrees lose their
  // decimals, and a typed 05 and 03 lose their leading zeros.
  const Case cases[] = {
      {{"5", "3", "2016", "59", "56", "N", "30", "19", "E", "3"}, ",", "Восход и заход Солнца с 5.3.2016 на широте 59,93.html"},
      {{"05", "03", "2016", "59", "56", "N", "30", "19", "E", "3"}, ".", "Восход и заход Солнца с 5.3.2016 на широте 59.93.html"},
      {{"1", "1", "2024", "33", "52", "S", "151", "13", "E", "10"}, ",", "Восход и заход Солнца с 1.1.2024 на широте -33,87.html"},
      {{"1", "1", "2024", "60", "00", "N", "30", "0", "E", "3"}, ",", "Восход и заход Солнца с 1.1.2024 на широте 60.html"},
  };
  for (const Case& c : cases) EXPECT_EQ(reportFileName(inputOf(c.typed), c.sep), c.name);
}

// The folder's sweep knows the report's files by the start of their names:
// the words, the date's numbers and the words after them, whatever the
// language the texts show.
TEST(ReportText, TheFileNamePatternKnowsReportsChartsAndJournals) {
  // Three numbers must stand in the date: 5.3 is one short, and 5..2016 has an empty month. The
  // endings of a journal and of a chart's unfinished new file still match.
  const struct {
    const char* name;
    bool report;
  } cases[] = {
      {"Восход и заход Солнца с 5.3.2016 на широте 59,93.html", true},
      {"Восход и заход Солнца с 5.3.2016 на широте 59,93.html-journal", true},
      {"Восход и заход Солнца с 1.1.2024 на широте -33.87.svg", true},
      {"Восход и заход Солнца с 1.1.2024 на широте 55,75.svg.new-4242-1", true},
      {"Восход и заход Солнца с моря.html", false},
      {"Восход и заход Солнца с 5.3.html", false},
      {"Восход и заход Солнца с 5..2016 на широте 1.html", false},
      {"Восход и заход Солнца с 5.3.2016 на долготе 30.html", false},
      {"Sunrise 5.3.2016.html", false},
      {"notes.html", false},
      {"", false},
  };
  for (const Language language : {Language::russian, Language::english}) {
    setLanguage(language);
    for (const auto& c : cases) EXPECT_EQ(hasReportFileNamePattern(c.name), c.report) << c.name;
    // A name made under the language now set must be recognised under it too, or the sweep would
    // pass over the program's own reports.
    EXPECT_TRUE(hasReportFileNamePattern(reportFileName(inputOf({"5", "3", "2016", "59", "56", "N", "30", "19", "E", "3"}), ",")));
  }
  // The other tests here expect Russian texts. The checks above are EXPECT, not ASSERT, so a
  // failed one still reaches this line.
  setLanguage(Language::russian);
}

TEST(ReportText, LinesInWindows1251WithCrLf) {
  Windows1251 codePage;
  EXPECT_EQ(codePage.convert("Дата ч м"), "\xC4\xE0\xF2\xE0 \xF7 \xEC");
  EXPECT_EQ(codePage.convert("a\xE2\x82\xACz"), "a\x88z");  // the euro sign has a place in 1251
  // The three bytes of the character give one question mark, not three. The byte FF is a letter in
  // 1251 itself, but the input is read as UTF-8, where it is invalid.
  EXPECT_EQ(codePage.convert("a\xE4\xB8\xADz\xFF"), "a?z?");  // a CJK character and a stray byte
  EXPECT_EQ(escapeHtml("<S&'\">"), "&lt;S&amp;&#39;&quot;&gt;");
}

TEST(ReportText, TheFirstLineLinksTheSitesIconOnlyWhenThereIsASite) {
  const char* rest = "<h2 align=center><font color=blue><i>Расчет восхода и захода Солнца</i></font></h2>";
  const struct {
    const char* site;
    std::string line;
  } cases[] = {
      {"https://example.org",
       std::string("<html><head><title>Морской интернет-клуб Фальмар</title><LINK REL='SHORTCUT ICON' "
                   "HREF='https://example.org/favicon.ico'></head><body>") + rest},
      {"", std::string("<html><head><title>Морской интернет-клуб Фальмар</title></head><body>") + rest},
  };
  const Typed typed = moscow("1", "12");
  for (const auto& c : cases)
    EXPECT_EQ(reportHeader(inputOf(typed), fieldsOf(typed), ",", c.site).front(), c.line) << "site " << c.site;
}

TEST(ReportText, RowsOfEachKind) {
  YearRow row;
  row.rowDay = 5;
  row.rowMonth = 3;
  row.rowYear = 2016;
  DayResult& r = row.day;
  r.sunrise.hour = 7;
  r.sunrise.minute = 5;
  // Hour 24 is a sunset just after midnight; the row prints it as 0 ч 3 м.
  r.sunset.hour = 24;
  r.sunset.minute = 3;
  // A cosine between -1 and 1 has an angle, so civil twilight gets its times. Below -1 the Sun
  // never sinks deep enough to end the twilight, and the cell says so instead.
  r.civilCosine = -0.9;
  r.nauticalCosine = -1.2;  // nautical and astronomical twilight all night
  r.astroCosine = -1.5;
  r.civilBegin.hour = 6;
  r.civilBegin.minute = 20;
  r.civilEnd.hour = 0;
  r.civilEnd.minute = 48;
  // This agrees with the figures above: from the sunset at 0:03 to the end of civil twilight at
  // 0:48.
  r.civilShownMinutes = 45;
  r.declination = -5.55;
  // Expected as an angle from the south: 180 - 95.125 = 84.875, rounded to 84,88.
  r.riseAzimuth = 95.125;
  const auto normal = reportRow(row, "S", true, ",");
  ASSERT_EQ(normal.size(), 3u);
  EXPECT_EQ(normal[0], "<tr><td><h3>05.03.2016</td><td><h3>7 ч 5 м </td><td><h3>0 ч 3 м </td>");
  EXPECT_EQ(normal[1], "<td><h4>6 ч 20 м <br>0 ч 48 м <br>45 м </td><td><h4>всю ночь</td><td><h4>всю ночь</td>");
  EXPECT_EQ(normal[2], "<td><h3 align=center>-5,55</td><td><h3 align=center>S 84,88 E</td></tr>");

  row.rowDay = 15;
  row.rowMonth = 11;
  // r refers to row.day, so the earlier figures stay in the row and only the kind changes. The
  // declination is still printed, while the twilight cells and the azimuth give way to the polar
  // texts and a dash.
  r.kind = DayKind::PolarNight;
  const auto night = reportRow(row, "N", false, ",");
  ASSERT_EQ(night.size(), 2u);
  EXPECT_EQ(night[0], "<tr><td><h3>15.11.2016</td><td><h3>Солнце не восходит</td><td><h3> - </td>");
  EXPECT_EQ(night[1],
            "<td><h3>Полярная ночь</td><td><h3 align=center>Полярная ночь</td><td><h3 align=center>Полярная "
            "ночь</td><td><h3 align=center>-5,55</td><td> - </td></tr>");
  r.kind = DayKind::PolarDay;
  const auto day = reportRow(row, "N", false, ".");
  EXPECT_EQ(day[0], "<tr><td><h3>15.11.2016</td><td><h3> - </td><td><h3>Солнце не заходит</td>");
  EXPECT_TRUE(day[1].starts_with("<td><h3>Полярный день</td>")) << day[1];
}

// Murmansk, 68°59′ N 33°06′ E: the year table's sunset of 19 May 2024
// falls just after midnight; on the 20th the Sun rises at 1:04 and sets no
// more, and the 21st is polar day.
TEST(ReportText, TheFirstDayOfPolarDayHasNoSunset) {
  const Typed murmansk{"19", "5", "2024", "68", "59", "N", "33", "06", "E", "3"};
  std::vector<std::vector<std::string>> rows;
  std::string summer;
  computeYearTable(inputOf(murmansk), summer, {}, [&](const YearRow& row) {
    // The callback cannot stop the computation, so it formats the first three days and ignores the
    // rest.
    if (rows.size() < 3) rows.push_back(reportRow(row, "N", false, ","));
  });
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][0], "<tr><td><h3>19.05.2024</td><td><h3>1 ч 23 м </td><td><h3>0 ч 13 м </td>");
  EXPECT_EQ(rows[1][0], "<tr><td><h3>20.05.2024</td><td><h3>1 ч 4 м </td><td><h3>Солнце не заходит</td>");
  EXPECT_EQ(rows[1][1], "<td><h4>всю ночь</td><td><h4>всю ночь</td><td><h4>всю ночь</td>");
  EXPECT_EQ(rows[2][0], "<tr><td><h3>21.05.2024</td><td><h3> - </td><td><h3>Солнце не заходит</td>");
}

// The report is in Windows-1251: a separator that page has no code for
// would come out as "?" in every figure.
TEST(ReportText, ASeparatorWithoutAWindows1251CodeIsAFullStop) {
  const struct {
    const char* user;
    const char* written;
  } cases[] = {
      {",", ","},
      {".", "."},
      {"\xD9\xAB", "."},      // the Arabic decimal separator
      {"\xC2\xB7", "\xC2\xB7"},  // a middle dot, which the page has
  };
  // The answer is still UTF-8: the middle dot comes back as its two bytes, not as its 1251 code.
  for (const auto& c : cases) EXPECT_EQ(reportDecimalSeparator(c.user), c.written) << c.user;
}

}  // namespace
}  // namespace sunrise
