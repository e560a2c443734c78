#include "window/main_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/utf8_path.h"
#include "common/settings.h"
#include "input/fields.h"
#include "input/key_filters.h"
#include "report/report_file.h"
#include "window/file_url.h"
#include "commands/year_chart_command.h"
#include "report/report_text.h"
#include "commands/year_report_command.h"

#include "fake_gps_services.h"
#include "fake_window_services.h"
#include "temporary_folder.h"

namespace sunrise {
namespace {

using testing::FakeWindowServices;
namespace fs = std::filesystem;

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(window.load()); }

  // Sends each text through onFieldChange as one complete change, so the live checks run once per
  // field and not for each character.
  void type(std::initializer_list<std::pair<Field, const char*>> entries) {
    for (auto [field, text] : entries) window.onFieldChange(field, text);
  }
  // 1 January 2024 at 55°45′ N 37°37′ E, zone 3.
  void typeWorkedExample() {
    type({{Field::day, "1"}, {Field::month, "1"}, {Field::year, "2024"}, {Field::latitudeDegrees, "55"},
          {Field::latitudeMinutes, "45"}, {Field::latitudeSide, "N"}, {Field::longitudeDegrees, "37"},
          {Field::longitudeMinutes, "37"}, {Field::longitudeSide, "E"}, {Field::zone, "3"}});
  }
  const MainWindowState& state() const { return window.state(); }
  bool shows(Picture picture) const { return pictureVisible(state(), picture); }

  FakeWindowServices services;
  testing::DrivenWindow window{services};
};

TEST_F(MainWindowTest, LoadRunsTheStartInItsOrder) {
  EXPECT_EQ(services.captionPainterInstalls, 1);
  EXPECT_EQ(services.layouts, std::vector<std::uint32_t>{0x04090409});
  EXPECT_EQ(state().todayText, "Сегодня 22.12.2026");
  EXPECT_TRUE(services.clockTimer);
  EXPECT_FALSE(services.farewellTimer);
  EXPECT_TRUE(state().clockText.empty()) << "the clock shows from its first tick";
  EXPECT_EQ(state().fields.twilight, "-6");
  for (Picture p : {Picture::dayBanner, Picture::yearReportButton, Picture::aboutButton, Picture::exitButton})
    EXPECT_TRUE(shows(p));
  for (Picture p : {Picture::nightBanner, Picture::penguins, Picture::yearReportStandBy, Picture::aboutPressed,
                    Picture::exitPressed, Picture::portrait})
    EXPECT_FALSE(shows(p));
  EXPECT_FALSE(state().statusVisible);
  window.onClockTick();
  EXPECT_EQ(state().clockText, "Время 5:19:32");
}

TEST(MainWindowStart, ASecondInstanceIsRefusedWithItsBox) {
  FakeWindowServices services;
  services.anotherInstance = true;
  testing::DrivenWindow window(services);
  messageAnswer = 0;
  EXPECT_FALSE(window.load());
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, "Гром и молния!\nПрограмма уже на борту!");
  EXPECT_EQ(services.messages[0].icon, MessageIcon::exclamation);
  EXPECT_EQ(services.messages[0].buttons, MessageButtons::ok);
  EXPECT_EQ(messageAnswer, kAnswerOk) << "the box's answer is kept";
  EXPECT_TRUE(services.layouts.empty());
  EXPECT_FALSE(services.clockTimer);
}

TEST_F(MainWindowTest, ComputeShowsTheWorkedExampleWithTheServicesSeparator) {
  typeWorkedExample();
  for (auto [separator, julian] : {std::pair{",", "Юлианская дата 2460310,5 ( 1 )"},
                                   std::pair{".", "Юлианская дата 2460310.5 ( 1 )"}}) {
    services.separator = separator;
    window.onComputeClick();
    EXPECT_EQ(state().results.julianDate, julian);
  }
  EXPECT_EQ(state().results.sunrise, "Восход солнца в 8 час 59 мин");
  EXPECT_EQ(state().results.sunset, "Заход солнца в 16 час 07 мин");
  EXPECT_EQ(state().yearButtonsTop, kYearButtonsComputedTop);
  EXPECT_EQ(window.observerInput().zone, 3);
  EXPECT_EQ(window.dayResult().dayOfYear, 1);
  EXPECT_TRUE(services.messages.empty()) << "the \"00\" fillings never warn";
}

TEST_F(MainWindowTest, ARefusalMovesThePicturesOnlyPastTheFirstChecks) {
  const struct {
    const char* name;
    std::pair<Field, const char*> edit;
    const char* message;
    bool moved;
  } cases[] = {
      {"no day", {Field::day, ""}, "Вы ввели неполные данные!", false},
      {"latitude past the pole", {Field::latitudeDegrees, "95"}, "Введите правильно широту!", true},
  };
  for (const auto& c : cases) {
    FakeWindowServices fresh;
    testing::DrivenWindow w(fresh);
    ASSERT_TRUE(w.load());
    for (auto [field, text] : {std::pair{Field::day, "1"}, {Field::month, "1"}, {Field::year, "2024"},
                               {Field::latitudeDegrees, "55"}, {Field::latitudeSide, "N"},
                               {Field::longitudeDegrees, "37"}, {Field::longitudeSide, "E"}, {Field::zone, "3"}})
      w.onFieldChange(field, text);
    w.onFieldChange(c.edit.first, c.edit.second);
    w.onComputeClick();
    EXPECT_EQ(w.state().results.sunrise, c.message) << c.name;
    EXPECT_EQ(w.state().yearButtonsTop == kYearButtonsComputedTop, c.moved) << c.name;
    EXPECT_EQ(w.state().fields.longitudeMinutes, "00") << c.name;
    EXPECT_EQ(w.state().fields.latitudeMinutes, c.moved ? "00" : "") << c.name;
  }
}

// A 3 may be the start of 30 or 31 and passes; 32 is past the limit and warns. The text stays in
// the field after the warning, so the user can correct it and a later command has to check it
// again.
TEST_F(MainWindowTest, LiveChecksWarnAndKeepTheText) {
  window.onFieldChange(Field::day, "3");
  EXPECT_TRUE(services.messages.empty());
  services.answers = {kAnswerOk};
  window.onFieldChange(Field::day, "32");
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, "Полундра!\nВ месяце не более 31 дня!");
  EXPECT_EQ(state().fields.day, "32");
  EXPECT_EQ(messageAnswer, kAnswerOk);
}

// The control's Change event that follows the engine's own text, written
// into the control, is no change: no second check, nothing shown again.
TEST_F(MainWindowTest, TheEnginesOwnTextIsNoChange) {
  window.onFieldChange(Field::day, "32");
  ASSERT_EQ(services.messages.size(), 1u);
  const int shows = services.shows;
  window.onFieldChange(Field::day, "32");
  window.onFieldChange(Field::twilight, "-6");
  EXPECT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.shows, shows);
}

// The Year report picture and its twin follow the lock and the place the
// Compute command gave them; the other pictures keep their rows'.
TEST_F(MainWindowTest, TheYearPicturesFollowTheLockAndTheirTop) {
  // A copy is changed by hand, so the picture functions are tested without running a command. They
  // must depend on the state handed to them alone.
  MainWindowState locked = state();
  locked.inputEnabled = false;
  locked.yearButtonsTop = kYearButtonsComputedTop;
  for (const PictureRow& row : kPictures) {
    // Both pictures share one place and take turns there, so they have to be locked and moved
    // together; otherwise the twin would appear elsewhere or stay open to clicks during a report.
    const bool year = row.picture == Picture::yearReportButton || row.picture == Picture::yearReportStandBy;
    EXPECT_TRUE(pictureEnabled(state(), row.picture)) << row.control;
    EXPECT_EQ(pictureEnabled(locked, row.picture), !year) << row.control;
    EXPECT_EQ(pictureTop(state(), row.picture), row.top) << row.control;
    EXPECT_EQ(pictureTop(locked, row.picture), year ? kYearButtonsComputedTop : row.top) << row.control;
  }
}

// Every event ends by handing the face the state as it then stands.
struct EventCase {
  // Becomes the suffix of the test's name, so it must be unique among the cases and made of
  // letters, digits or underscores, as GoogleTest demands.
  const char* name;
  // A plain function pointer, so the lambdas in the list can capture nothing and get the window as
  // their argument.
  void (*run)(MainWindow& window);
};

class MainWindowEventTest : public MainWindowTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(MainWindowEventTest, EndsWithTheStateShown) {
  typeWorkedExample();
  services.lastShown.reset();
  GetParam().run(window);
  ASSERT_TRUE(services.lastShown.has_value());
  EXPECT_EQ(*services.lastShown, state());
}

INSTANTIATE_TEST_SUITE_P(
    Events, MainWindowEventTest,
    ::testing::Values(EventCase{"Timer1", [](MainWindow& w) { w.onClockTick(); }},
                      EventCase{"Timer2", [](MainWindow& w) { w.onFarewellTick(); }},
                      EventCase{"F1", [](MainWindow& w) { w.onKeyDown(kKeyF1); }},
                      EventCase{"F10Up", [](MainWindow& w) { w.onKeyUp(kKeyF10); }},
                      EventCase{"FieldChange", [](MainWindow& w) { w.onFieldChange(Field::zone, "4"); }},
                      EventCase{"Command1", [](MainWindow& w) { w.onComputeClick(); }},
                      EventCase{"Image8", [](MainWindow& w) { w.onYearReportClick(); }},
                      EventCase{"Image9", [](MainWindow& w) { w.onYearReportStandByClick(); }},
                      EventCase{"Image3Press", [](MainWindow& w) { w.onAboutPress(); }},
                      EventCase{"Image3Release", [](MainWindow& w) { w.onAboutPress(), w.onAboutRelease(); }},
                      EventCase{"Image4Press", [](MainWindow& w) { w.onExitPress(); }},
                      EventCase{"Image4Release", [](MainWindow& w) { w.onExitPress(), w.onExitRelease(); }},
                      EventCase{"Label20", [](MainWindow& w) { w.onCoordinatesLinkClick(); }},
                      EventCase{"Chart", [](MainWindow& w) { w.onMenuCommand(MenuCommand::yearChart); }},
                      EventCase{"SummerSwitch", [](MainWindow& w) { w.onMenuCommand(MenuCommand::summerSwitch); }},
                      EventCase{"AboutOk", [](MainWindow& w) { w.onAboutOkClick(); }},
                      EventCase{"Close", [](MainWindow& w) { w.onClose(); }}),
    [](const ::testing::TestParamInfo<EventCase>& event) { return std::string(event.param.name); });

TEST_F(MainWindowTest, F1ClearsTheResultsAndF10ShowsThePortraitWhileHeld) {
  typeWorkedExample();
  type({{Field::latitudeDegrees, "80"}});
  window.onComputeClick();
  ASSERT_EQ(state().results.sunrise, "Полярная ночь!");
  ASSERT_TRUE(shows(Picture::yearReportStandBy));
  window.onKeyDown(kKeyF1);
  EXPECT_TRUE(state().results.sunrise.empty());
  EXPECT_TRUE(shows(Picture::dayBanner) && shows(Picture::yearReportButton));
  EXPECT_FALSE(shows(Picture::nightBanner) || shows(Picture::yearReportStandBy));
  EXPECT_EQ(state().yearButtonsTop, kYearButtonsComputedTop) << "F1 leaves the pictures' place";

  window.onKeyDown(kKeyF10);
  EXPECT_TRUE(shows(Picture::portrait));
  window.onKeyUp(kKeyF10);
  EXPECT_FALSE(shows(Picture::portrait));
}

TEST_F(MainWindowTest, TheStandByTwinBringsTheYearReportPictureBack) {
  typeWorkedExample();
  type({{Field::latitudeDegrees, "80"}});
  window.onComputeClick();
  window.onYearReportStandByClick();
  EXPECT_TRUE(shows(Picture::yearReportButton));
  EXPECT_FALSE(shows(Picture::yearReportStandBy));
}

TEST_F(MainWindowTest, ExitAsksAndClosesOnlyOnYes) {
  for (auto [answer, closes] : {std::pair{kAnswerNo, false}, std::pair{kAnswerYes, true}}) {
    services.answers = {answer};
    const int closesBefore = services.mainWindowCloses;
    window.onExitPress();
    EXPECT_TRUE(shows(Picture::exitPressed));
    EXPECT_FALSE(shows(Picture::exitButton));
    window.onExitRelease();
    EXPECT_TRUE(shows(Picture::exitButton));
    EXPECT_FALSE(shows(Picture::exitPressed));
    EXPECT_EQ(services.messages.back().text, "Хотите сойти с борта ?");
    EXPECT_EQ(services.messages.back().icon, MessageIcon::question);
    EXPECT_EQ(services.messages.back().buttons, MessageButtons::yesNo);
    EXPECT_EQ(messageAnswer, answer);
    EXPECT_EQ(services.mainWindowCloses - closesBefore, closes ? 1 : 0);
  }
  // A release without its press does nothing.
  const std::size_t asked = services.messages.size();
  window.onExitRelease();
  EXPECT_EQ(services.messages.size(), asked);
}

TEST_F(MainWindowTest, AboutOpensOnceAndTheClosingOrderClosesItFirst) {
  window.onAboutPress();
  EXPECT_TRUE(shows(Picture::aboutPressed));
  window.onAboutRelease();
  EXPECT_TRUE(shows(Picture::aboutButton));
  EXPECT_TRUE(window.aboutOpen());
  window.onAboutPress();
  window.onAboutRelease();
  EXPECT_EQ(services.aboutShows, 2) << "the same box is shown again";

  window.onAboutOkClick();
  EXPECT_FALSE(window.aboutOpen());
  EXPECT_EQ(services.aboutCloses, 1);
  EXPECT_EQ(services.endProgramCalls, 0);

  window.onAboutPress();
  window.onAboutRelease();
  window.onClose();
  EXPECT_EQ(services.aboutCloses, 2);
  EXPECT_EQ(services.endProgramCalls, 0) << "nothing runs that must be stopped";

  window.onAboutPress();
  window.onAboutRelease();
  window.onAboutClosedThroughFrame();
  EXPECT_EQ(services.endProgramCalls, 1) << "closing the box through its frame ends the program";
}

TEST_F(MainWindowTest, TheCoordinatesLinkOpensThePageAndAFailureIsToldWithTheAddress) {
  if (*settings::kCoordinatesPageUrl != '\0') GTEST_SKIP() << "built to open " << settings::kCoordinatesPageUrl;
  window.onCoordinatesLinkClick();
  ASSERT_EQ(services.opened.size(), 1u);
  EXPECT_EQ(services.opened[0], "file:///opt/voskhod/bin/coordinates.html");
  EXPECT_TRUE(services.messages.empty()) << "a page that opens needs no word";

  services.openSucceeds = false;
  messageAnswer = 0;
  window.onCoordinatesLinkClick();
  ASSERT_EQ(services.opened.size(), 2u);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, "Не удалось открыть страницу с координатами городов!\n"
                                       "Откройте ее в браузере по адресу\n" + services.opened[1]);
  EXPECT_EQ(services.messages[0].icon, MessageIcon::exclamation);
  EXPECT_EQ(services.messages[0].buttons, MessageButtons::ok);
  EXPECT_EQ(messageAnswer, kAnswerOk);
  EXPECT_EQ(services.endProgramCalls, 0);

  services.openSucceeds = true;
  window.onCoordinatesLinkClick();
  EXPECT_EQ(services.messages.size(), 1u) << "the next click that opens the page shows nothing";
}

TEST_F(MainWindowTest, TheCoordinatesLinkLooksForThePageAtEachClick) {
  if (*settings::kCoordinatesPageUrl != '\0') GTEST_SKIP() << "built to open " << settings::kCoordinatesPageUrl;
  // Moved to /usr/bin with the page in /usr/share/voskhod (the Debian layout).
  services.programFolder = "/usr/bin";
  services.existingFiles = {"/usr/share/voskhod/coordinates.html"};
  window.onCoordinatesLinkClick();
  ASSERT_EQ(services.opened.size(), 1u);
  EXPECT_EQ(services.opened[0], "file:///usr/share/voskhod/coordinates.html");

  // The page removed: a box names the file and where it was looked for,
  // and nothing is opened.
  services.existingFiles.clear();
  window.onCoordinatesLinkClick();
  EXPECT_EQ(services.opened.size(), 1u);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].icon, MessageIcon::exclamation);
  EXPECT_EQ(services.messages[0].buttons, MessageButtons::ok);
  EXPECT_EQ(services.messages[0].text,
            "Не удалось открыть страницу с координатами городов!\n"
            "Файла coordinates.html нет ни в папке программы (/usr/bin), ни в /usr/share/voskhod.");
  EXPECT_EQ(services.endProgramCalls, 0);
}

// The head of the status line after a report.
const std::string reportDone = "Расчеты закончены и произведена их запись в файл! (летнее время: ";

// Gives each test a folder of its own under the test's name and clears what an aborted run may
// have left. The parent exists but the Sunrise level does not, so the report has to make it. The
// input starts on 28 December to keep the report down to four days; tests that need the whole year
// change the date.
class MainWindowReportTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    folder = testing::temporaryFolderFor("voskhod-engine-" +
                                         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);  // the report makes only the last level
    services.folder = (folder / "Sunrise").string();
    typeWorkedExample();
    type({{Field::day, "28"}, {Field::month, "12"}, {Field::summerTime, "1"}});
  }
  void TearDown() override { fs::remove_all(folder); }
  // A missing folder counts as no files, so tests can ask for the files after a refusal, when the
  // folder was not made.
  std::vector<fs::path> files() const {
    std::vector<fs::path> found;
    if (fs::exists(services.folder))
      for (const auto& entry : fs::directory_iterator(services.folder)) found.push_back(entry.path());
    return found;
  }
  fs::path folder;
};

TEST_F(MainWindowReportTest, RunsLockedWithItsEventsAndFinishes) {
  window.onComputeClick();
  struct {
    int days = 0;
    bool locked = true;
    std::string status;
    std::string summer;
  } seen;
  services.duringEvents = [&] {
    ++seen.days;
    seen.locked = seen.locked && !state().inputEnabled && window.reportRunning();
    seen.status = state().statusText;
    seen.summer = state().fields.summerTime;
    // What the user does meanwhile: the commands are locked, F1 works.
    window.onYearReportClick();
    window.onComputeClick();
    window.onKeyDown(kKeyF1);
  };
  window.onYearReportClick();
  EXPECT_EQ(seen.days, 4) << "28 to 31 December";
  EXPECT_TRUE(seen.locked);
  EXPECT_EQ(seen.status, text(Text::reportWait));
  EXPECT_EQ(seen.summer, "1");
  EXPECT_FALSE(window.reportRunning());
  EXPECT_TRUE(state().inputEnabled);
  // The completion names the summer time kept and the file in full, with
  // the system's separators.
  const fs::path file =
      pathFromUtf8(services.folder) / pathFromUtf8("Восход и заход Солнца с 28.12.2024 на широте 55,75.html");
  EXPECT_EQ(state().statusText,
            "Расчеты закончены и произведена их запись в файл! (летнее время: по правилу)\n" + utf8FromPath(file));
  EXPECT_TRUE(state().statusVisible);
  EXPECT_TRUE(state().fields.summerTime.empty());
  EXPECT_TRUE(services.farewellTimer);
  EXPECT_TRUE(shows(Picture::dayBanner) && shows(Picture::yearReportButton));
  ASSERT_EQ(files().size(), 1u) << "one report, not three";
  EXPECT_EQ(files()[0].filename().string(), reportFileName(window.observerInput(), ","));
}

// The face is shown what the engine knows at each pass of the window's
// events during the days, and a box opens over the state of its moment.
TEST_F(MainWindowReportTest, TheFaceShowsTheStateAtEachPassAndUnderEachBox) {
  int passes = 0;
  int stale = 0;
  services.duringEvents = [&] {
    ++passes;
    if (services.lastShown != state()) ++stale;
  };
  window.onYearReportClick();
  EXPECT_GT(passes, 0);
  EXPECT_EQ(stale, 0);

  services.duringEvents = nullptr;
  services.messages.clear();
  window.onFieldChange(Field::day, "32");
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].shown.fields.day, "32") << "the box stands over the text typed";
  EXPECT_TRUE(services.messages[0].shown.statusText.starts_with(reportDone)) << services.messages[0].shown.statusText;
}

// Starting a running timer again would put its next tick off: a second
// report while the farewell runs leaves the toolkit's timer alone.
TEST_F(MainWindowReportTest, ARunningTimerIsNotStartedAgain) {
  window.onYearReportClick();
  ASSERT_TRUE(services.farewellTimer);
  const int calls = services.farewellTimerCalls;
  window.onYearReportClick();
  EXPECT_EQ(services.farewellTimerCalls, calls);
  EXPECT_TRUE(services.farewellTimer);
}

TEST_F(MainWindowReportTest, ARefusalStillEnablesTheFarewellTimer) {
  type({{Field::day, ""}});
  window.onYearReportClick();
  EXPECT_EQ(state().results.sunrise, "Вы ввели неполные данные!");
  EXPECT_TRUE(shows(Picture::nightBanner));
  EXPECT_TRUE(services.farewellTimer);
  EXPECT_FALSE(state().statusVisible);
  EXPECT_TRUE(files().empty());
}

// Timer2 runs its farewell once per run of the program: the farewell takes
// the place of the progress text of a report still running, and the next
// tick hides it and stops the timer. A later report leaves the timer
// running for good, the counter held at 5.
TEST_F(MainWindowReportTest, TheFarewellSequenceHappensOncePerRun) {
  struct Day {
    std::string status;
    bool shown;
    bool timer;
    bool operator==(const Day&) const = default;
  };
  std::vector<Day> duringDays;
  services.duringEvents = [&] {
    if (duringDays.size() < 2) window.onFarewellTick();
    duringDays.push_back({state().statusText, state().statusVisible, services.farewellTimer});
  };
  window.onYearReportClick();
  ASSERT_GE(duringDays.size(), 3u);
  EXPECT_EQ(duringDays[0], (Day{"Желаю удачи!", true, true}));
  EXPECT_EQ(duringDays[1], (Day{"Желаю удачи!", false, false}));
  EXPECT_TRUE(services.farewellTimer) << "enabled again once the file is written";
  EXPECT_TRUE(state().statusText.starts_with(reportDone)) << state().statusText;
  EXPECT_TRUE(state().statusVisible) << "the completion shows, though the farewell had hidden the line";

  services.duringEvents = nullptr;
  window.onYearReportClick();
  EXPECT_TRUE(services.farewellTimer);
  for (int i = 0; i < 40000; ++i) window.onFarewellTick();
  EXPECT_EQ(window.farewellTicks(), 5) << "held at 5, so it never overflows";
  EXPECT_TRUE(services.farewellTimer);
}

// The status line belongs to what wrote it last: the farewell's ticks never
// take away the completion with its file, a GPS text, a chart's text or a
// failure, however many there are and whichever report came before.
TEST_F(MainWindowReportTest, TheFarewellLeavesWhatOthersWrote) {
  const GpsFix murmansk{68.0 + 58.62 / 60.0, 33.0 + 5.78 / 60.0, UtcDateTime{2026, 12, 24, 22, 10, 41}};
  const struct {
    const char* name;
    void (*write)(MainWindow& window);
    std::string (*expected)(const std::string& completion);
  } writers[] = {
      {"the completion", [](MainWindow&) {}, [](const std::string& completion) { return completion; }},
      {"the GPS wait", [](MainWindow& w) { w.onKeyDown(kKeyF5); },
       [](const std::string&) { return std::string("Ждем данные GPS…"); }},
      {"the GPS failure",
       [](MainWindow& w) {
         w.onKeyDown(kKeyF5);
         w.onGpsReading(GpsReading{std::nullopt, "Нет ответа от GPS за 10 с (udp:2000)"});
       },
       [](const std::string&) { return std::string("Нет ответа от GPS за 10 с (udp:2000)"); }},
      {"the GPS position", [](MainWindow& w) { w.onKeyDown(kKeyF5); },
       [](const std::string&) { return std::string("Позиция от GPS: 68°59′ N 33°06′ E, 24.12.2026 22:10 UTC"); }},
  };
  // The first report of the run, then a second one: each leaves the
  // farewell timer running over the text written after it.
  for (int report = 1; report <= 2; ++report) {
    for (const auto& writer : writers) {
      window.onYearReportClick();
      ASSERT_TRUE(services.farewellTimer) << writer.name;
      const std::string completion = state().statusText;
      ASSERT_TRUE(completion.starts_with(reportDone)) << completion;
      writer.write(window);
      if (std::string(writer.name) == "the GPS position") window.onGpsReading(GpsReading{murmansk, {}});
      for (int tick = 0; tick < 8; ++tick) {
        window.onFarewellTick();
        EXPECT_EQ(state().statusText, writer.expected(completion))
            << writer.name << ", report " << report << ", tick " << tick;
        EXPECT_TRUE(state().statusVisible) << writer.name << ", report " << report << ", tick " << tick;
      }
      if (window.gpsWaiting()) window.onGpsReading(GpsReading{std::nullopt, "конец"});
      // The fields back to the report's place for the next round.
      typeWorkedExample();
      type({{Field::day, "28"}, {Field::month, "12"}});
    }
  }
}

TEST_F(MainWindowReportTest, ClosingDuringAReportEndsTheProgram) {
  services.duringEvents = [&] {
    if (services.endProgramCalls == 0) window.onClose();
  };
  window.onYearReportClick();
  EXPECT_EQ(services.endProgramCalls, 1);
}

}  // namespace
}  // namespace sunrise

namespace sunrise {
namespace {

// The resident size of this process in bytes; 0 where it cannot be read,
// and under AddressSanitizer, whose quarantine holds freed memory back (its
// leak check stands in there).
long residentBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return 0;
#endif
  // The second number in statm is the resident size in pages, counted here as 4096 bytes each:
  // 2560 pages give 10485760 bytes. Where the file does not exist the read fails and the result is
  // 0, which makes the caller leave out its memory check.
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * 4096;
}

// A month at sea: the clock ticks every second (about 2.6 million ticks),
// and a report now and then enables the farewell timer, which ticks until
// it stops or for good. Memory stays flat and the texts stay right.
TEST_F(MainWindowReportTest, AMonthOfTicksKeepsMemoryAndTexts) {
  constexpr int kSeconds = 31 * 24 * 3600;
  constexpr int kReportEvery = 24 * 3600;  // one report a day
  long firstPart = 0;
  for (int second = 1; second <= kSeconds; ++second) {
    services.timeOfDay = second % 2 == 0 ? "12:00:00" : "12:00:01";
    window.onClockTick();
    if (services.farewellTimer) window.onFarewellTick();
    if (second % kReportEvery == 0 && second <= 3 * kReportEvery) window.onYearReportClick();
    if (second == kSeconds / 10) firstPart = residentBytes();
  }
  const long lastPart = residentBytes();
  if (firstPart > 0) {
    EXPECT_LT(lastPart - firstPart, 1L << 20) << "grew from " << firstPart << " to " << lastPart;
  }
  EXPECT_EQ(state().clockText, "Время 12:00:00");
  EXPECT_EQ(state().todayText, "Сегодня 22.12.2026");
  EXPECT_TRUE(state().statusText.starts_with(reportDone)) << "the ticks leave the completion";
  EXPECT_EQ(window.farewellTicks(), 5);
  EXPECT_TRUE(state().inputEnabled);
  EXPECT_EQ(state().fields.day, "28");
  EXPECT_EQ(files().size(), 1u);
}

}  // namespace
}  // namespace sunrise

namespace sunrise {
namespace {

// The status after a written file: the head without its trailing blank,
// the summer time kept, and on the next line the path in full, a relative
// folder taken from the working folder, with the system's separators.
TEST(WrittenFileStatus, NamesTheSummerTimeAndTheFullPath) {
  const fs::path here = fs::current_path();
  const struct {
    std::string path;
    SummerSwitch summer;
    std::string expected;
  } cases[] = {
      {utf8FromPath(here / "Sunrise" / "a.html"), SummerSwitch::rule(),
       "Готово! (летнее время: по правилу)\n" + utf8FromPath(here / "Sunrise" / "a.html")},
      {"Sunrise/a b.svg", SummerSwitch::zone("Europe/Moscow"),
       "Готово! (летнее время: по поясу места Europe/Moscow)\n" +
           utf8FromPath((here / "Sunrise" / "a b.svg").make_preferred())},
      {"Восход.html", SummerSwitch::none(),
       "Готово! (летнее время: не переводить)\n" + utf8FromPath(here / pathFromUtf8("Восход.html"))},
  };
  for (const auto& c : cases) EXPECT_EQ(writtenFileStatus("Готово! ", c.path, c.summer), c.expected) << c.path;
}

// A fix that comes in while a year report runs is not taken: the report
// reads the fields, which stay as typed while it runs, and its progress
// text stays in the status line.
TEST_F(MainWindowReportTest, AGpsFixDuringAReportLeavesTheFields) {
  window.onKeyDown(kKeyF5);
  ASSERT_TRUE(window.gpsWaiting());
  const GpsFix murmansk{68.0 + 58.62 / 60.0, 33.0 + 5.78 / 60.0, UtcDateTime{2026, 12, 24, 22, 10, 41}};
  std::vector<std::string> seen;  // place and date, then the status, at each pass
  services.duringEvents = [&] {
    if (window.gpsWaiting()) window.onGpsReading(GpsReading{murmansk, {}});
    const FieldTexts& f = state().fields;
    seen.push_back(f.latitudeDegrees + " " + f.latitudeMinutes + " " + f.longitudeDegrees + " " + f.longitudeMinutes +
                   " " + f.day + "." + f.month + "." + f.year + " " + f.zone + " | " + state().statusText);
  };
  window.onYearReportClick();
  EXPECT_FALSE(window.gpsWaiting());
  ASSERT_EQ(seen.size(), 4u);
  for (const std::string& pass : seen) EXPECT_EQ(pass, "55 45 37 37 28.12.2024 3 | " + std::string(text(Text::reportWait)));
  ASSERT_EQ(files().size(), 1u);
  EXPECT_EQ(utf8FromPath(files()[0].filename()), "Восход и заход Солнца с 28.12.2024 на широте 55,75.html");
}

// A report that cannot be written: a short status text that stays through
// the farewell ticks, and a warning with the file's path and the reason.
TEST_F(MainWindowReportTest, AFailedReportIsToldAndStays) {
  services.folder = (folder / "missing" / "Sunrise").string();
  window.onYearReportClick();
  EXPECT_EQ(state().statusText, text(Text::reportFailed));
  EXPECT_TRUE(state().statusVisible);
  ASSERT_EQ(services.messages.size(), 1u);
  const FakeWindowServices::Message& box = services.messages[0];
  EXPECT_EQ(box.icon, MessageIcon::exclamation);
  EXPECT_EQ(box.buttons, MessageButtons::ok);
  EXPECT_NE(box.text.find(services.folder), std::string::npos) << box.text;
  EXPECT_NE(box.text.find("Причина: "), std::string::npos) << box.text;
  for (int tick = 0; tick < 6; ++tick) window.onFarewellTick();
  EXPECT_EQ(state().statusText, text(Text::reportFailed));
  EXPECT_TRUE(state().statusVisible);
  window.onComputeClick();
  EXPECT_TRUE(state().statusText.empty()) << "the next command clears it";
}

}  // namespace
}  // namespace sunrise

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace sunrise {
namespace {

// Another program's report holds the file: the status says so while the
// window waits, its events go on, and the report follows once it is free.
TEST_F(MainWindowReportTest, AWaitForTheFileIsToldInTheStatus) {
  window.onComputeClick();  // reads the input, for the file's name
  fs::create_directories(services.folder);
  const fs::path file = fs::path(services.folder) / reportFileName(window.observerInput(), ",");
  int other = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  std::string seen;
  services.duringEvents = [&] {
    if (other < 0) return;
    seen = state().statusText;
    ::close(other);  // the other report ends
    other = -1;
  };
  window.onYearReportClick();
  EXPECT_EQ(seen, text(Text::reportLockWait));
  EXPECT_TRUE(state().statusText.starts_with(reportDone)) << state().statusText;
  EXPECT_GT(fs::file_size(file), 0u);
}

// Another program writes the same chart: the status says so while the
// window waits, and the wait's text goes with the wait, whether the chart
// is then written (its own text follows) or fails (its box follows).
TEST_F(MainWindowReportTest, AChartsWaitForTheFileIsToldAndGoesWithIt) {
  type({{Field::summerTime, ""}});
  for (const bool folderGoesMeanwhile : {false, true}) {
    services.messages.clear();
    services.openedFiles.clear();
    window.onMenuCommand(MenuCommand::yearChart);  // the chart at its name, for the other program to hold
    ASSERT_EQ(services.openedFiles.size(), 1u);
    const fs::path chart = fs::path(services.folder) / yearChartFileName(window.observerInput(), ",");
    int other = ::open(chart.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    std::string seen;
    services.duringEvents = [&] {
      if (other < 0) return;
      seen = state().statusText;
      // The folder taken away and a file put at its name: the chart can no
      // longer be written there.
      if (folderGoesMeanwhile) {
        fs::rename(services.folder, folder / "elsewhere");
        std::ofstream(services.folder) << "x";
      }
      ::close(other);  // the other program ends
      other = -1;
    };
    window.onMenuCommand(MenuCommand::yearChart);
    services.duringEvents = nullptr;
    EXPECT_EQ(seen, text(Text::reportLockWait)) << folderGoesMeanwhile;
    if (folderGoesMeanwhile) {
      EXPECT_EQ(services.messages.size(), 1u);
      EXPECT_EQ(services.openedFiles.size(), 1u);
      EXPECT_TRUE(state().statusText.empty()) << state().statusText;
      EXPECT_FALSE(state().statusVisible);
    } else {
      EXPECT_TRUE(services.messages.empty());
      EXPECT_EQ(services.openedFiles.size(), 2u);
      EXPECT_EQ(state().statusText, std::string(text(Text::chartDone)) + " (летнее время: по правилу)\n" + chart.string());
    }
    EXPECT_TRUE(state().inputEnabled);
  }
}

}  // namespace
}  // namespace sunrise
#endif

namespace sunrise {
namespace {

TEST(MenuCommands, EveryCommandHasOneRowWithItsHandlerAndText) {
  std::vector<std::string_view> texts;
  for (const MenuCommandRow& row : kMenuCommands) {
    const std::string_view shown = text(row.text);
    EXPECT_EQ(&menuCommandRow(row.command), &row) << shown;
    EXPECT_NE(row.run, nullptr) << shown;
    EXPECT_FALSE(shown.empty());
    for (std::string_view earlier : texts) EXPECT_NE(earlier, shown);
    texts.push_back(shown);
  }
  EXPECT_EQ(text(kMenuCommands.front().text), "График на год");
}

TEST(MenuCommands, AnItemsKeyIsNamedAfterATab) {
  EXPECT_EQ(menuItemText({MenuCommand::yearChart, Text::gpsPositionCommand, 116, nullptr}), "Позиция от GPS\tF5");
  EXPECT_EQ(menuItemText({MenuCommand::yearChart, Text::gpsPositionCommand, 0, nullptr}), "Позиция от GPS");
  for (auto [code, name] : {std::pair{112, "F1"}, {121, "F10"}, {123, "F12"}, {124, ""}, {0, ""}, {65, ""}})
    EXPECT_EQ(keyName(code), name) << code;
  EXPECT_TRUE(windowTakesKey(kKeyF1) && windowTakesKey(kKeyF10));
  EXPECT_FALSE(windowTakesKey(0) || windowTakesKey(65));
  for (const MenuCommandRow& row : kMenuCommands) {
    if (row.key != 0) {
      EXPECT_TRUE(windowTakesKey(row.key, row.held)) << text(row.text);
    }
  }
}

}  // namespace
}  // namespace sunrise

namespace sunrise {
namespace {

// The chart's checks are the Year report picture's: a refused input leaves
// both windows alike, the refusal in Label1.
TEST(YearChartCommand, RefusesWhatTheYearReportRefusesAlike) {
  using Entries = std::vector<std::pair<Field, const char*>>;
  const Entries moscow = {{Field::day, "1"},          {Field::month, "1"},          {Field::year, "2024"},
                          {Field::latitudeDegrees, "55"}, {Field::latitudeMinutes, "45"}, {Field::latitudeSide, "N"},
                          {Field::longitudeDegrees, "37"}, {Field::longitudeMinutes, "37"}, {Field::longitudeSide, "E"},
                          {Field::zone, "3"}};
  const struct {
    const char* name;
    bool typed;  // Moscow typed before the changes
    Entries changes;
  } cases[] = {
      {"nothing typed", false, {}},
      {"29.02.2023", true, {{Field::day, "29"}, {Field::month, "2"}, {Field::year, "2023"}}},
      {"latitude 95", true, {{Field::latitudeDegrees, "95"}}},
      {"zone 11 at 37° E", true, {{Field::zone, "11"}}},
  };
  for (const auto& c : cases) {
    FakeWindowServices reportServices, chartServices;
    testing::DrivenWindow report(reportServices), chart(chartServices);
    for (MainWindow* w : {&report, &chart}) {
      ASSERT_TRUE(w->load());
      if (c.typed)
        for (auto [field, text] : moscow) w->onFieldChange(field, text);
      for (auto [field, text] : c.changes) w->onFieldChange(field, text);
    }
    report.onYearReportClick();
    chart.onMenuCommand(MenuCommand::yearChart);
    EXPECT_FALSE(chart.state().results.sunrise.empty()) << c.name;
    EXPECT_EQ(chart.state().results, report.state().results) << c.name;
    EXPECT_EQ(chart.state().fields, report.state().fields) << c.name;
    EXPECT_TRUE(chartServices.openedFiles.empty()) << c.name;
  }
}

}  // namespace
}  // namespace sunrise

namespace sunrise {
namespace {

// The folder's name carries a random number besides the test's name, so runs at the same time do
// not delete each other's files. Sunrise is not made beforehand, as the chart command has to
// create it.
class YearChartWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    folder = fs::temp_directory_path() /
             ("sunrise-chart-window-" + std::to_string(std::random_device{}()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    services.folder = (folder / "Sunrise").string();
  }
  void TearDown() override { fs::remove_all(folder); }

  std::vector<std::string> written() const {
    std::vector<std::string> names;
    // With an error code the iterator of a missing folder equals the end iterator and does not
    // throw, so a chart that was refused gives an empty list.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder / "Sunrise", error))
      names.push_back(utf8FromPath(entry.path().filename()));
    return names;
  }
  // Built from observerInput, so it is right only after a command has read the fields. The
  // conversions keep the Cyrillic name intact where the system's narrow encoding is not UTF-8.
  std::string chartPath() const {
    return utf8FromPath(folder / "Sunrise" / pathFromUtf8(yearChartFileName(window.observerInput(), services.separator)));
  }

  fs::path folder;
};

TEST_F(YearChartWindowTest, TheChartIsWrittenAndOpenedInTheProgramForItsKind) {
  typeWorkedExample();
  window.onMenuCommand(MenuCommand::yearChart);
  EXPECT_TRUE(services.messages.empty());
  EXPECT_EQ(written(), std::vector<std::string>{"Восход и заход Солнца с 1.1.2024 на широте 55,75.svg"});
  ASSERT_EQ(services.openedFiles.size(), 1u);
  EXPECT_EQ(services.openedFiles[0], chartPath()) << "the file itself, not an address in the browser";
  EXPECT_TRUE(services.opened.empty());
  EXPECT_TRUE(state().inputEnabled);
  EXPECT_FALSE(window.reportRunning());
  EXPECT_EQ(state().fields.summerTime, "") << "the chart leaves the summer-time field as typed";
}

// The chart keeps summer time as the year report does and names the
// choice in its title; a choice the report refuses, it refuses alike.
TEST_F(YearChartWindowTest, TheChartKeepsTheSummerTimeChoice) {
  typeWorkedExample();
  services.summerAnswers = {SummerSwitch::zone("Europe/Moscow")};
  window.onMenuCommand(MenuCommand::summerSwitch);
  window.onMenuCommand(MenuCommand::yearChart);
  std::ifstream in(pathFromUtf8(chartPath()), std::ios::binary);
  const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(svg.find("летнее время: по поясу места Europe/Moscow<"), std::string::npos);
  EXPECT_EQ(svg.find("class='switch'"), std::string::npos) << "Moscow's clock does not switch";
  in.close();
  fs::remove_all(folder / "Sunrise");

  services.summerAnswers = {SummerSwitch::zone("Europe/London")};
  window.onMenuCommand(MenuCommand::summerSwitch);
  window.onMenuCommand(MenuCommand::yearChart);
  EXPECT_EQ(state().results.sunrise, "Поясное время Europe/London на 1.1.2024 — пояс 0, а введен пояс 3!");
  EXPECT_TRUE(written().empty());
  EXPECT_EQ(services.openedFiles.size(), 1u) << "only the first chart was opened";
  EXPECT_TRUE(state().inputEnabled);
}

TEST_F(YearChartWindowTest, AChartThatCannotBeOpenedIsNamedInABox) {
  typeWorkedExample();
  services.openSucceeds = false;
  window.onMenuCommand(MenuCommand::yearChart);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text, std::string(text(Text::chartNotOpened)) + "\n" + chartPath());
  EXPECT_EQ(services.messages[0].icon, MessageIcon::exclamation);
  EXPECT_EQ(services.messages[0].buttons, MessageButtons::ok);
  EXPECT_EQ(written().size(), 1u) << "the chart stays written";
}

TEST_F(YearChartWindowTest, AFolderThatCannotBeMadeGivesTheReportsBox) {
  typeWorkedExample();
  services.folder = (folder / "missing" / "Sunrise").string();
  window.onMenuCommand(MenuCommand::yearChart);
  ASSERT_EQ(services.messages.size(), 1u);
  const std::string path =
      utf8FromPath(folder / "missing" / "Sunrise" / pathFromUtf8("Восход и заход Солнца с 1.1.2024 на широте 55,75.svg"));
  EXPECT_EQ(services.messages[0].text, "Не удалось записать файл!\n" + path + "\nПричина: не удалось создать папку " +
                                           services.folder + ": нет папки " + (folder / "missing").string() + ".");
  EXPECT_TRUE(services.openedFiles.empty());
  EXPECT_TRUE(state().inputEnabled);
}

TEST_F(YearChartWindowTest, IgnoredWhileAYearReportRuns) {
  typeWorkedExample();
  type({{Field::day, "28"}, {Field::month, "12"}});
  services.duringEvents = [&] { window.onMenuCommand(MenuCommand::yearChart); };
  window.onYearReportClick();
  EXPECT_EQ(written(), std::vector<std::string>{"Восход и заход Солнца с 28.12.2024 на широте 55,75.html"});
  EXPECT_TRUE(services.openedFiles.empty());
}

// The summer-time item: its box shows the remembered choice; a zone's name
// that is not the database's is told and the box comes back with it; the
// choice taken is remembered and kept for the next start.
TEST(SummerSwitchCommand, TheBoxTheChecksAndTheRememberedChoice) {
  FakeWindowServices services;
  services.settings.values["summerSwitch"] = "none";
  testing::DrivenWindow window(services);
  ASSERT_TRUE(window.load());
  EXPECT_EQ(window.summerSwitch(), SummerSwitch::none());

  services.summerAnswers = {SummerSwitch::zone(""), SummerSwitch::zone("Europe/Mscow"),
                            SummerSwitch::zone("  Australia/Sydney ")};
  window.onMenuCommand(MenuCommand::summerSwitch);
  ASSERT_EQ(services.summerBoxesShown.size(), 3u);
  EXPECT_EQ(services.summerBoxesShown[0], SummerSwitch::none());
  EXPECT_EQ(services.summerBoxesShown[2], SummerSwitch::zone("Europe/Mscow")) << "back with what was typed";
  ASSERT_EQ(services.messages.size(), 2u);
  EXPECT_EQ(services.messages[0].text, "Введите название часового пояса, например Europe/Moscow!");
  EXPECT_EQ(services.messages[1].text, "Часовой пояс Europe/Mscow не найден!");
  EXPECT_EQ(window.summerSwitch(), SummerSwitch::zone("Australia/Sydney"));
  EXPECT_EQ(services.settings.values["summerSwitch"], "tz:Australia/Sydney");

  // Cancelled: nothing changes. The rule keeps no zone's name.
  services.summerAnswers = {std::nullopt};
  window.onMenuCommand(MenuCommand::summerSwitch);
  EXPECT_EQ(window.summerSwitch(), SummerSwitch::zone("Australia/Sydney"));
  services.summerAnswers = {SummerSwitch{SummerSwitchKind::Rule, "Europe/Moscow"}};
  window.onMenuCommand(MenuCommand::summerSwitch);
  EXPECT_EQ(window.summerSwitch(), SummerSwitch::rule());
  EXPECT_EQ(services.settings.values["summerSwitch"], "rule");

  // What cannot be remembered is told, and holds until the program ends.
  services.settings.writesFail = true;
  services.summerAnswers = {SummerSwitch::none()};
  window.onMenuCommand(MenuCommand::summerSwitch);
  EXPECT_EQ(window.summerSwitch(), SummerSwitch::none());
  EXPECT_EQ(services.messages.back().text,
            "Выбор летнего времени не удалось запомнить: он действует до выхода из программы.");

  FakeWindowServices later;
  later.settings.values["summerSwitch"] = "tz:../../etc/passwd";
  testing::DrivenWindow next(later);
  ASSERT_TRUE(next.load());
  EXPECT_EQ(next.summerSwitch(), SummerSwitch::rule()) << "a remembered text that is no choice";
  later.settings.values["summerSwitch"] = "tz:Europe/Moscow";
  EXPECT_EQ(next.summerSwitch(), SummerSwitch::zone("Europe/Moscow")) << "read when it is needed";
}

class SummerSwitchReportTest : public MainWindowReportTest {
 protected:
  void SetUp() override {
    MainWindowReportTest::SetUp();
    type({{Field::day, "1"}, {Field::month, "1"}, {Field::summerTime, ""}});
  }
  std::string reportBytes() {
    const std::vector<fs::path> found = files();
    EXPECT_EQ(found.size(), 1u);
    if (found.empty()) return {};
    std::ifstream in(found.front(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    fs::remove(found.front());
    return bytes;
  }
  void choose(const SummerSwitch& choice) {
    services.summerAnswers = {choice};
    window.onMenuCommand(MenuCommand::summerSwitch);
    ASSERT_EQ(window.summerSwitch(), choice);
  }
};

// The Year report picture keeps summer time as chosen: Moscow's own rules
// give the report without switching, the default one differs; a zone whose
// standard time is not the zone field's is refused in Label1 with no file.
TEST_F(SummerSwitchReportTest, TheYearReportKeepsTheChoice) {
  window.onYearReportClick();
  const std::string byRule = reportBytes();
  choose(SummerSwitch::none());
  window.onYearReportClick();
  const std::string without = reportBytes();
  choose(SummerSwitch::zone("Europe/Moscow"));
  std::vector<std::string> summerTexts;
  services.duringEvents = [&] { summerTexts.push_back(state().fields.summerTime); };
  window.onYearReportClick();
  EXPECT_EQ(reportBytes(), without);
  EXPECT_NE(byRule, without);
  for (const std::string& text : summerTexts) EXPECT_EQ(text, "");

  choose(SummerSwitch::zone("Europe/London"));
  window.onYearReportClick();
  ASSERT_EQ(services.summerReasons.size(), 4u) << "three choices from the item, then the window asks";
  EXPECT_EQ(services.summerReasons[2], "") << "the item's box gives no reason";
  EXPECT_TRUE(services.summerReasons[3].starts_with("Поясное время Europe/London")) << services.summerReasons[3];
  EXPECT_EQ(state().results.sunrise, "Поясное время Europe/London на 1.1.2024 — пояс 0, а введен пояс 3!")
      << "the box cancelled";
  EXPECT_TRUE(files().empty());
  EXPECT_TRUE(state().inputEnabled);
  EXPECT_FALSE(window.reportRunning());
}

// A zone remembered from another place (Sydney, zone 10) does not refuse
// St Petersburg (zone 3): the window opens the summer-time box with the
// reason, showing the zone remembered; the choice taken there holds for
// this report or chart, is remembered, and the status names it. A choice
// that does not hold either is asked again with its own reason.
TEST_F(SummerSwitchReportTest, AZoneOfAnotherPlaceIsAskedAgainWithItsReason) {
  type({{Field::day, "21"},
        {Field::month, "6"},
        {Field::latitudeDegrees, "59"},
        {Field::latitudeMinutes, "57"},
        {Field::longitudeDegrees, "30"},
        {Field::longitudeMinutes, "19"}});
  const std::string question = "\nВыберите летнее время по правилу, без перевода или по другому поясу.";
  for (const bool chart : {false, true}) {
    const char* name = chart ? "the chart" : "the Year report";
    choose(SummerSwitch::zone("Australia/Sydney"));
    services.summerBoxesShown.clear();
    services.summerReasons.clear();
    services.summerAnswers = {SummerSwitch::zone("Europe/London"), SummerSwitch::zone("Europe/Moscow")};
    if (chart) {
      window.onMenuCommand(MenuCommand::yearChart);
    } else {
      window.onYearReportClick();
    }
    ASSERT_EQ(services.summerBoxesShown.size(), 2u) << name;
    EXPECT_EQ(services.summerBoxesShown[0], SummerSwitch::zone("Australia/Sydney")) << name;
    EXPECT_EQ(services.summerReasons[0],
              "Поясное время Australia/Sydney на 21.6.2024 — пояс 10, а введен пояс 3!" + question)
        << name;
    EXPECT_EQ(services.summerBoxesShown[1], SummerSwitch::zone("Europe/London")) << name;
    EXPECT_EQ(services.summerReasons[1],
              "Поясное время Europe/London на 21.6.2024 — пояс 0, а введен пояс 3!" + question)
        << name;
    EXPECT_EQ(services.settings.values["summerSwitch"], "tz:Europe/Moscow") << name;
    EXPECT_EQ(window.summerSwitch(), SummerSwitch::zone("Europe/Moscow")) << name;
    EXPECT_TRUE(state().results.sunrise.empty()) << name << ": " << state().results.sunrise;
    EXPECT_TRUE(shows(Picture::yearReportButton)) << name;
    EXPECT_NE(state().statusText.find(" (летнее время: по поясу места Europe/Moscow)\n"), std::string::npos)
        << state().statusText;
    EXPECT_EQ(files().size(), 1u) << name;
    for (const fs::path& file : files()) fs::remove(file);
    EXPECT_TRUE(services.messages.empty()) << name;
    EXPECT_EQ(services.openedFiles.size(), chart ? 1u : 0u) << name;
  }

  // "Не переводить" holds for any zone.
  choose(SummerSwitch::zone("Australia/Sydney"));
  services.summerAnswers = {SummerSwitch::none()};
  window.onYearReportClick();
  EXPECT_EQ(files().size(), 1u);
  EXPECT_NE(state().statusText.find(" (летнее время: не переводить)\n"), std::string::npos) << state().statusText;
  EXPECT_EQ(window.summerSwitch(), SummerSwitch::none());
}

}  // namespace
}  // namespace sunrise

namespace sunrise {
namespace {

using testing::FakeWindowServices;

class LanguageCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.load());
  }
  void TearDown() override { setLanguage(Language::russian); }
  void typeWorkedExample() {
    for (auto [field, typed] : std::initializer_list<std::pair<Field, const char*>>{
             {Field::day, "1"}, {Field::month, "1"}, {Field::year, "2024"}, {Field::latitudeDegrees, "55"},
             {Field::latitudeMinutes, "45"}, {Field::latitudeSide, "N"}, {Field::longitudeDegrees, "37"},
             {Field::longitudeMinutes, "37"}, {Field::longitudeSide, "E"}, {Field::zone, "3"}})
      window.onFieldChange(field, typed);
  }
  const MainWindowState& state() const { return window.state(); }

  FakeWindowServices services;
  testing::DrivenWindow window{services};
};

// The item switches every text to the other language and back, remembers
// it, and has the window show its words again: the results of the last
// Compute computed anew, the date's label rewritten, the status gone.
TEST_F(LanguageCommandTest, TheItemSwitchesTheLanguageRemembersItAndShowsTheWordsAgain) {
  typeWorkedExample();
  window.onComputeClick();
  ASSERT_EQ(state().results.sunrise, "Восход солнца в 8 час 59 мин");
  const ResultWindow russian = state().results;
  const FieldTexts fields = state().fields;

  window.onMenuCommand(MenuCommand::language);
  EXPECT_EQ(language(), Language::english);
  EXPECT_EQ(services.settings.values[std::string(kLanguageKey)], "en");
  EXPECT_EQ(services.textsShown, std::vector<Language>{Language::english});
  EXPECT_EQ(state().results.sunrise, "Sunrise 8:59");
  EXPECT_EQ(state().results.sunset, "Sunset 16:07");
  EXPECT_EQ(state().results.civilBegin, "Civil twilight begins 8:13");
  EXPECT_EQ(state().todayText, "Today 22.12.2026");
  EXPECT_EQ(state().fields, fields);
  EXPECT_TRUE(services.messages.empty());

  window.onMenuCommand(MenuCommand::language);
  EXPECT_EQ(language(), Language::russian);
  EXPECT_EQ(services.settings.values[std::string(kLanguageKey)], "ru");
  EXPECT_EQ(state().results, russian);
  EXPECT_EQ(state().todayText, "Сегодня 22.12.2026");
}

// Results that are not the last Compute's (a refusal of the year report
// written over them) are not computed anew: they go, as the reset key
// clears them.
TEST_F(LanguageCommandTest, OtherResultsGoAndAFailedWriteIsTold) {
  window.onFieldChange(Field::day, "1");
  window.onYearReportClick();
  ASSERT_FALSE(state().results.sunrise.empty());
  services.settings.writesFail = true;
  window.onMenuCommand(MenuCommand::language);
  EXPECT_EQ(language(), Language::english);
  EXPECT_TRUE(state().results.sunrise.empty());
  EXPECT_EQ(state().results.durationsTooltip, "Duration of civil/nautical/astronomical twilight in minutes");
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].text,
            "Thunder and lightning!\nCould not keep the language: it holds until the program exits.");
}

TEST(RememberedLanguage, IsTakenWhenItIsOneAndLeftOtherwise) {
  for (const auto& [remembered, expected] :
       {std::pair{"en", Language::english}, std::pair{"ru", Language::russian}, std::pair{"de", Language::russian},
        std::pair{"", Language::russian}}) {
    testing::FakeSettingsStore settings;
    settings.values[std::string(kLanguageKey)] = remembered;
    useRememberedLanguage(settings);
    EXPECT_EQ(language(), expected) << remembered;
    setLanguage(Language::russian);
  }
  testing::FakeSettingsStore none;
  useRememberedLanguage(none);
  EXPECT_EQ(language(), Language::russian);
}

}  // namespace
}  // namespace sunrise
