// The engine driven by its events alone, as a face that cannot block (a
// browser page) would drive it: every box is answered later, through the
// engine's handler of that box, and every timer ticks only when the test
// fires it. Nothing the engine is asked to do may wait inside a call.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "commands/year_report_command.h"
#include "common/settings.h"
#include "common/utf8_path.h"
#include "report/report_text.h"
#include "texts/texts.h"
#include "window/main_window.h"

#include "fake_window_services.h"
#include "temporary_folder.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace sunrise {
namespace {

namespace fs = std::filesystem;
using testing::FakeWindowServices;

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The window with a toolkit that never answers at once: the engine's own
// timers and its boxes wait for the test.
class EngineEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = testing::temporaryFolderFor("voskhod-events-" +
                                         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    services.folder = utf8FromPath(folder / "Sunrise");
    ASSERT_TRUE(window.load());
    // 1 December 2024 at 55°45′ N 37°37′ E, zone 3, summer time 0.
    for (auto [field, text] : {std::pair{Field::day, "1"}, {Field::month, "12"}, {Field::year, "2024"},
                               {Field::latitudeDegrees, "55"}, {Field::latitudeMinutes, "45"},
                               {Field::latitudeSide, "N"}, {Field::longitudeDegrees, "37"},
                               {Field::longitudeMinutes, "37"}, {Field::longitudeSide, "E"}, {Field::zone, "3"},
                               {Field::summerTime, "0"}})
      window.onFieldChange(field, text);
    shownFields = state().fields;
    window.onComputeClick();  // reads the input, for the file's name
    file = pathFromUtf8(services.folder) / pathFromUtf8(reportFileName(window.observerInput(), ","));
  }
  void TearDown() override { fs::remove_all(folder); }

  const MainWindowState& state() const { return window.state(); }
  std::string completion() const {
    return writtenFileStatus(text(Text::reportDone), utf8FromPath(file), SummerSwitch::rule());
  }
  fs::path journal() const { return pathFromUtf8(journalPath(utf8FromPath(file))); }
  bool runs(Timer timer) const { return services.timerRuns(timer); }
  bool anyWorkTimer() const { return runs(Timer::reportDay) || runs(Timer::lockWait) || runs(Timer::opener); }

  // Fires the report's day timer while it runs; the days it took. Between
  // two days the window's other events run: the clock here.
  int fireDays() {
    int days = 0;
    while (runs(Timer::reportDay) && days < 400) {
      window.onTimer(Timer::reportDay);
      ++days;
      EXPECT_EQ(services.lastShown, state()) << "each day ends with the state shown";
      window.onTimer(Timer::clock);
    }
    return days;
  }

  // The same report written by the command layer alone, in a folder of its
  // own: what the window's file must hold.
  std::string reportAsTheCommandWritesIt() {
    ResultWindow results;
    const ReportSettings settings{utf8FromPath(folder / "alone"), ",", settings::kSiteAddress, SummerSwitch::rule()};
    const YearReportRun run = runYearReportCommand(shownFields, {}, settings, results);
    EXPECT_TRUE(run.written);
    return bytesOf(pathFromUtf8(run.path));
  }

  FakeWindowServices services;  // no engine to answer: the test answers
  MainWindow window{testing::servicesOf(services)};
  fs::path folder;
  fs::path file;
  FieldTexts shownFields;
};

// The whole run: a remembered zone that does not hold for the place is
// asked again, a zone not in the database is told and asked again, each
// box answered later; then a day a tick to 31 December, the file written
// and the completion shown.
TEST_F(EngineEventsTest, AYearReportRunsOnItsEventsDownToTheFile) {
  ASSERT_TRUE(services.settings.write(kSummerSwitchKey, "tz:Australia/Sydney"));
  window.onYearReportClick();
  ASSERT_EQ(services.summerBoxesShown.size(), 1u);
  EXPECT_TRUE(services.summerReasons[0].starts_with("Поясное время Australia/Sydney")) << services.summerReasons[0];
  EXPECT_TRUE(window.reportRunning() && !state().inputEnabled) << "the box's question belongs to the report";
  EXPECT_FALSE(anyWorkTimer());
  EXPECT_FALSE(fs::exists(file));

  // A zone the database lacks: its box, and only once it is closed the
  // summer-time box again, with the name as typed.
  window.onSummerSwitchBoxClosed(SummerSwitch::zone("Atlantis/Nowhere"));
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.summerBoxesShown.size(), 1u) << "the next box waits for this one's answer";
  window.onMessageBoxClosed(kAnswerOk);
  ASSERT_EQ(services.summerBoxesShown.size(), 2u);
  EXPECT_EQ(services.summerBoxesShown[1].zoneName, "Atlantis/Nowhere");
  EXPECT_EQ(services.summerReasons[1], services.summerReasons[0]);

  window.onSummerSwitchBoxClosed(SummerSwitch::rule());
  EXPECT_EQ(services.settings.read(kSummerSwitchKey), "rule");
  EXPECT_TRUE(runs(Timer::reportDay));
  EXPECT_EQ(state().statusText, text(Text::reportWait));
  // A second start and the Compute command while it runs change nothing.
  window.onYearReportClick();
  window.onComputeClick();

  EXPECT_EQ(fireDays(), 31);
  EXPECT_FALSE(anyWorkTimer());
  EXPECT_FALSE(window.reportRunning());
  EXPECT_TRUE(state().inputEnabled);
  EXPECT_EQ(state().statusText, completion());
  EXPECT_EQ(state().clockText, "Время 5:19:32") << "the clock ticked between the days";
  EXPECT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(bytesOf(file), reportAsTheCommandWritesIt());
  EXPECT_FALSE(fs::exists(journal()));
}

// The boxes that ask: the answer does its part only when it comes, and an
// answer no box waits for does nothing.
TEST_F(EngineEventsTest, TheExitQuestionActsOnItsLaterAnswer) {
  const struct {
    int answer;
    int closes;
  } cases[] = {{kAnswerNo, 0}, {kAnswerYes, 1}};
  for (const auto& c : cases) {
    const int before = services.mainWindowCloses;
    window.onExitPress();
    window.onExitRelease();
    ASSERT_EQ(services.messages.back().text, text(Text::exitQuestion));
    EXPECT_EQ(services.mainWindowCloses, before) << "nothing until the answer";
    window.onMessageBoxClosed(c.answer);
    EXPECT_EQ(services.mainWindowCloses - before, c.closes) << c.answer;
    window.onMessageBoxClosed(kAnswerYes);
    EXPECT_EQ(services.mainWindowCloses - before, c.closes) << "no question waits";
  }
}

TEST_F(EngineEventsTest, TheGpsSourceIsKeptWhenItsBoxAnswers) {
  window.onMenuCommand(MenuCommand::gpsSource);
  ASSERT_EQ(services.gps.boxesOpenedOn.size(), 1u);
  window.onMenuCommand(MenuCommand::gpsSource);
  EXPECT_EQ(services.gps.boxesOpenedOn.size(), 1u) << "one box at a time";
  EXPECT_FALSE(services.settings.read(kGpsSourceKey).has_value());
  window.onGpsSourceBoxClosed("udp:10110");
  EXPECT_EQ(services.settings.read(kGpsSourceKey), "udp:10110");
}

// The opener is given its moment on the opener timer's ticks; only a
// failure within it shows the box, and the timer stops either way.
TEST_F(EngineEventsTest, TheLinksOpenerIsWatchedOnItsTimer) {
  for (const bool succeeds : {true, false}) {
    services.messages.clear();
    services.openerMoment = 3;
    services.openSucceeds = succeeds;
    window.onCoordinatesLinkClick();
    ASSERT_EQ(services.opened.size(), succeeds ? 1u : 2u);
    EXPECT_TRUE(runs(Timer::opener));
    window.onCoordinatesLinkClick();
    EXPECT_EQ(services.opened.size(), succeeds ? 1u : 2u) << "the page is being opened already";
    int ticks = 0;
    for (; runs(Timer::opener) && ticks < 10; ++ticks) window.onTimer(Timer::opener);
    EXPECT_EQ(ticks, 3);
    ASSERT_EQ(services.messages.size(), succeeds ? 0u : 1u) << succeeds;
    if (!succeeds) {
      EXPECT_TRUE(services.messages[0].text.ends_with(services.opened.back()));
    }
  }
}

// A window that goes half-way through a report (its days still to come)
// takes the report back out: the file holds what it held before.
TEST_F(EngineEventsTest, AReportLeftHalfWayIsTakenBack) {
  for (const bool earlier : {true, false}) {
    fs::create_directories(services.folder);
    fs::remove(file);
    if (earlier) std::ofstream(file, std::ios::binary) << "earlier";
    {
      FakeWindowServices closing;
      closing.folder = services.folder;
      MainWindow gone(testing::servicesOf(closing));
      ASSERT_TRUE(gone.load());
      for (Field field : kAllFields) gone.onFieldChange(field, shownFields[field]);
      gone.onYearReportClick();
      for (int day = 0; day < 5; ++day) gone.onTimer(Timer::reportDay);
      ASSERT_TRUE(gone.reportRunning());
    }
    EXPECT_EQ(fs::exists(file), earlier);
    if (earlier) {
      EXPECT_EQ(bytesOf(file), "earlier");
    }
    EXPECT_FALSE(fs::exists(journal()));
  }
}

#ifndef _WIN32
// Another process holds the report file: the wait is told in the status
// and goes on a tick of the lock timer at a time, with the window's other
// events between; once the other lets go, the report follows the other's
// bytes.
TEST_F(EngineEventsTest, AFileHeldByAnotherProcessIsWaitedForOnTicks) {
  fs::create_directories(services.folder);
  std::ofstream(file, std::ios::binary) << "earlier";
  int held[2];
  int release[2];
  ASSERT_EQ(::pipe(held), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    // The other program: takes the lock, says so, and keeps it until its
    // release's pipe is closed.
    ::close(release[1]);
    ::close(held[0]);
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND);
    char byte = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? '1' : '0';
    if (::write(held[1], &byte, 1) != 1) ::_exit(2);
    (void)::read(release[0], &byte, 1);
    ::_exit(0);
  }
  ::close(held[1]);
  ::close(release[0]);
  char taken = 0;
  ASSERT_EQ(::read(held[0], &taken, 1), 1);
  ASSERT_EQ(taken, '1');

  window.onYearReportClick();
  EXPECT_EQ(state().statusText, text(Text::reportLockWait));
  EXPECT_TRUE(runs(Timer::lockWait));
  EXPECT_FALSE(runs(Timer::reportDay));
  for (int tick = 0; tick < 3; ++tick) {
    window.onTimer(Timer::lockWait);
    window.onTimer(Timer::clock);
    EXPECT_TRUE(runs(Timer::lockWait)) << tick;
  }
  EXPECT_EQ(state().statusText, text(Text::reportLockWait));
  EXPECT_EQ(bytesOf(file), "earlier");

  ::close(release[1]);  // the other program ends
  int status = 0;
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  ::close(held[0]);
  window.onTimer(Timer::lockWait);
  EXPECT_FALSE(runs(Timer::lockWait));
  EXPECT_TRUE(runs(Timer::reportDay));
  EXPECT_EQ(fireDays(), 31);
  EXPECT_EQ(state().statusText, completion());
  EXPECT_EQ(bytesOf(file), "earlier" + reportAsTheCommandWritesIt());
}

// A window closed while it waits for another's file leaves that file as
// the other has it: nothing of it was this report's.
TEST_F(EngineEventsTest, AReportGivenUpWhileItWaitsLeavesTheOthersFile) {
  fs::create_directories(services.folder);
  std::ofstream(file, std::ios::binary) << "the other's report, half-way";
  const int other = ::open(file.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  {
    FakeWindowServices closing;
    closing.folder = services.folder;
    MainWindow gone(testing::servicesOf(closing));
    ASSERT_TRUE(gone.load());
    for (Field field : kAllFields) gone.onFieldChange(field, shownFields[field]);
    gone.onYearReportClick();
    ASSERT_TRUE(closing.timerRuns(Timer::lockWait));
    gone.onTimer(Timer::lockWait);
  }
  ReportFile waiting(utf8FromPath(file), ReportFile::OpenLater{});
  EXPECT_FALSE(waiting.tryOpen());
  EXPECT_FALSE(waiting.close()) << "a file never opened is no report";
  ::close(other);
  EXPECT_EQ(bytesOf(file), "the other's report, half-way");
  EXPECT_FALSE(fs::exists(journal()));
}
#endif

}  // namespace
}  // namespace sunrise
