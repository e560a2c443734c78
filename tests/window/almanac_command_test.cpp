// "Альманах на дату…": its moment, its refusals and the box's Recompute.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "commands/almanac_command.h"
#include "commands/almanac_rows.h"
#include "window/main_window.h"

#include "fake_window_services.h"

namespace sunrise {
namespace {

using testing::FakeWindowServices;

// Each test drives a window that stands on recorded services: fields are typed and commands sent
// to the window, then the boxes and messages that the services collected are compared with rows
// computed directly from the same fields. The window is loaded before each test body, and a failed
// load keeps that body from running.
class AlmanacCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(window.load()); }

  // day.month.year at 55°45′ N 37°37′ E, zone 3.
  void typeMoscow(const char* day, const char* month, const char* year) {
    for (auto [field, text] : std::initializer_list<std::pair<Field, const char*>>{
             {Field::day, day}, {Field::month, month}, {Field::year, year}, {Field::latitudeDegrees, "55"},
             {Field::latitudeMinutes, "45"}, {Field::latitudeSide, "N"}, {Field::longitudeDegrees, "37"},
             {Field::longitudeMinutes, "37"}, {Field::longitudeSide, "E"}, {Field::zone, "3"}})
      window.onFieldChange(field, text);
  }
  // The rows the command line prints for the same fields and options.
  std::vector<AlmanacRow> rowsOf(const AlmanacOptions& options) const {
    // The fields are read from the window at the moment of the call, so a test must call this
    // while they still hold what the box was opened with.
    const AlmanacRun run = runAlmanacCommand(window.state().fields, options);
    EXPECT_TRUE(run.computed());
    return almanacRows(run, ",");
  }
  // The first index picks the box in order of opening, the second the view within that box. With
  // at(), a box that never opened gives an exception and a failed test, not a read past the end.
  const AlmanacBoxView& firstView() const { return services.almanacBoxes.at(0).at(0); }

  FakeWindowServices services;
  // Declared after services because members are built in order of declaration and the window needs
  // the services when it is built.
  testing::DrivenWindow window{services};
};

TEST_F(AlmanacCommandTest, AnotherDayIsTakenAtNoonAndTodayAtTheClock) {
  typeMoscow("1", "1", "2024");
  window.onMenuCommand(MenuCommand::almanac);
  ASSERT_EQ(services.almanacBoxes.size(), 1u);
  EXPECT_EQ(firstView().texts, (AlmanacBoxTexts{"12:00", "", "10"}));
  EXPECT_EQ(firstView().rows, rowsOf({}));

  // The clock now stands on the typed date, at minute 5 * 60 + 19 = 319 of the day, which the box
  // must show as 05:19 and not as 12:00.
  services.clock = {2024, 1, 1, 5 * 60 + 19};
  window.onKeyDown(kKeyF3);
  window.onKeyUp(kKeyF3);
  ASSERT_EQ(services.almanacBoxes.size(), 2u);
  const AlmanacBoxView& today = services.almanacBoxes[1][0];
  EXPECT_EQ(today.texts, (AlmanacBoxTexts{"05:19", "", "10"}));
  EXPECT_EQ(today.rows, rowsOf({.momentMinutes = 5 * 60 + 19, .eyeHeightMetres = 10.0, .observedBearing = {}}));
  // Guards the two comparisons above: if the moment had no effect on the rows, both could pass
  // whatever time was used.
  EXPECT_NE(today.rows, firstView().rows);
  EXPECT_TRUE(services.messages.empty());
}

// What the checks refuse is refused as the Compute command refuses it, in
// Label1, and no box opens.
TEST_F(AlmanacCommandTest, RefusedFieldsAreRefusedAsComputeRefusesThem) {
  // The changes are typed over a valid set of fields, so "latitude 95" differs from an accepted
  // input in one field only.
  const std::vector<std::pair<const char*, std::vector<std::pair<Field, const char*>>>> cases = {
      {"nothing typed", {}},
      {"29.02.2023", {{Field::day, "29"}, {Field::month, "2"}, {Field::year, "2023"}}},
      {"latitude 95", {{Field::latitudeDegrees, "95"}}},
  };
  for (const auto& [name, changes] : cases) {
    // Each case gets two fresh windows with separate services, so no message or result carries
    // over between cases or between the two commands.
    FakeWindowServices almanacServices, computeServices;
    testing::DrivenWindow almanac(almanacServices), compute(computeServices);
    for (MainWindow* w : {&almanac, &compute}) {
      ASSERT_TRUE(w->load());
      // The case is recognised by its name, so the text here and in the table must stay the same.
      if (std::string(name) != "nothing typed")
        for (auto [field, text] : std::initializer_list<std::pair<Field, const char*>>{
                 {Field::day, "1"}, {Field::month, "1"}, {Field::year, "2024"}, {Field::latitudeDegrees, "55"},
                 {Field::latitudeMinutes, "45"}, {Field::latitudeSide, "N"}, {Field::longitudeDegrees, "37"},
                 {Field::longitudeMinutes, "37"}, {Field::longitudeSide, "E"}, {Field::zone, "3"}})
          w->onFieldChange(field, text);
      for (auto [field, text] : changes) w->onFieldChange(field, text);
    }
    almanac.onMenuCommand(MenuCommand::almanac);
    compute.onComputeClick();
    EXPECT_TRUE(almanacServices.almanacBoxes.empty()) << name;
    // Without this, the comparison below would also pass if both commands had left the results
    // empty.
    EXPECT_FALSE(almanac.state().results.sunrise.empty()) << name;
    EXPECT_EQ(almanac.state().results, compute.state().results) << name;
    EXPECT_EQ(almanac.state().fields, compute.state().fields) << name;
    EXPECT_EQ(almanacServices.messages.size(), computeServices.messages.size()) << name;
  }
}

// The checks let 1900 have 29 February; the almanac's calendar does not.
TEST_F(AlmanacCommandTest, ADateTheCalendarLacksIsToldInABox) {
  typeMoscow("29", "2", "1900");
  window.onMenuCommand(MenuCommand::almanac);
  EXPECT_TRUE(services.almanacBoxes.empty());
  ASSERT_EQ(services.messages.size(), 1u);
  // Only the year is looked for, so the message may be reworded as long as it names 1900.
  EXPECT_NE(services.messages[0].text.find("1900"), std::string::npos) << services.messages[0].text;
  EXPECT_EQ(services.messages[0].icon, MessageIcon::exclamation);
}

TEST_F(AlmanacCommandTest, RecomputeWarnsBesideEachTextRefusedAndKeepsTheRows) {
  typeMoscow("1", "1", "2024");
  // Must be filled before the menu command, which goes through all the recomputes before it
  // returns. The entries probe the limits: 23:59 passes and 24:00 does not, 360 passes and 360,5
  // does not, and an empty bearing is accepted while an empty height is refused.
  services.almanacRecomputes = {
      {"24:00", "360,5", "100.1"},
      {"7:5", "-1", ""},
      {"08:30", "", "25"},
      {"08:30", "abc", "25"},
      {"23:59", "360", "0"},
  };
  window.onMenuCommand(MenuCommand::almanac);
  ASSERT_EQ(services.almanacBoxes.size(), 1u);
  const std::vector<AlmanacBoxView>& views = services.almanacBoxes[0];
  // The opening view plus one for each of the five recomputes, so entry i is answered by view i +
  // 1.
  ASSERT_EQ(views.size(), 6u);
  const std::string time(text(Text::almanacTimeWarning)), bearing(text(Text::almanacBearingWarning)),
      height(text(Text::almanacEyeHeightWarning));
  const std::vector<AlmanacRow> noon = rowsOf({});
  const std::vector<AlmanacRow> morning = rowsOf({.momentMinutes = 8 * 60 + 30, .eyeHeightMetres = 25.0, .observedBearing = {}});
  const std::vector<AlmanacRow> evening =
      rowsOf({.momentMinutes = 23 * 60 + 59, .eyeHeightMetres = 0.0, .observedBearing = 360.0});
  // One refused text is enough to keep the previous rows: the first two entries leave the noon
  // rows, and "abc" leaves the morning rows of the entry before it.
  const struct {
    std::string time, bearing, height;
    const std::vector<AlmanacRow>& rows;
  } expected[] = {
      {time, bearing, height, noon},  {time, bearing, height, noon}, {"", "", "", morning},
      {"", bearing, "", morning},     {"", "", "", evening},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const AlmanacBoxView& view = views[i + 1];
    // The texts come back exactly as typed, the refused ones too, so the user can correct them.
    EXPECT_EQ(view.texts, services.almanacRecomputes[i]) << i;
    EXPECT_EQ(view.timeWarning, expected[i].time) << i;
    EXPECT_EQ(view.bearingWarning, expected[i].bearing) << i;
    EXPECT_EQ(view.eyeHeightWarning, expected[i].height) << i;
    EXPECT_EQ(view.rows, expected[i].rows) << i;
  }
  // The three sets of rows must differ, or the loop could not tell kept rows from recomputed ones.
  EXPECT_NE(morning, noon);
  EXPECT_NE(evening, morning);
}

}  // namespace
}  // namespace sunrise
