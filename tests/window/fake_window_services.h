#pragma once

#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "fake_gps_services.h"
#include "window/main_window.h"
#include "fake_settings_store.h"
#include "window/window_services.h"

namespace sunrise::testing {

// The system as the tests see it: fixed date and time texts and folders,
// files that exist by name, addresses recorded, no real end of the program.
class FakeSystemServices : public SystemServices {
 public:
  bool anotherInstanceRunning() override { return anotherInstance; }
  void activateKeyboardLayout(std::uint32_t layout) override { layouts.push_back(layout); }
  std::string todayText() override { return today; }
  std::string timeOfDayText() override { return timeOfDay; }
  LocalClock localClock() override { return clock; }
  std::string decimalSeparator() override { return separator; }
  std::string reportFolder() override { return folder; }
  std::string programDirectory() override { return programFolder; }
  bool fileExists(std::string_view path) override { return existingFiles.contains(std::string(path)); }
  Opening openAddress(std::string_view address) override {
    opened.emplace_back(address);
    return opening();
  }
  Opening openFile(std::string_view path) override {
    openedFiles.emplace_back(path);
    return opening();
  }
  Opening openingNow() override {
    ++openerLooks;
    if (openerLooks < openerMoment) return Opening::pending;
    return openSucceeds ? Opening::opened : Opening::failed;
  }
  void endProgram() override { ++endProgramCalls; }

  bool anotherInstance = false;
  std::string today = "22.12.2026";
  std::string timeOfDay = "5:19:32";
  LocalClock clock{2026, 12, 22, 5 * 60 + 19};
  std::string separator = ",";
  std::string folder = "/nonexistent-folder/Sunrise";
  std::string programFolder = "/opt/voskhod/bin";
  std::set<std::string> existingFiles = {"/opt/voskhod/bin/coordinates.html"};
  bool openSucceeds = true;
  // The looks at an opener until its moment is over: 0 tells at once.
  int openerMoment = 0;
  int openerLooks = 0;

  std::vector<std::uint32_t> layouts;
  std::vector<std::string> opened;
  std::vector<std::string> openedFiles;  // by openFile
  int endProgramCalls = 0;

 private:
  Opening opening() {
    openerLooks = 0;
    if (openerMoment > 0) return Opening::pending;
    return openSucceeds ? Opening::opened : Opening::failed;
  }
};

// The toolkit and the system as the engine's tests see them: boxes and
// timers, windows and the states shown recorded. With an engine to answer
// (DrivenWindow), each box is answered from its queue as soon as it shows,
// as a modal box of a face answers; without one, the test answers each box
// itself, later, through the engine's handlers.
class FakeWindowServices : public ToolkitServices, public FakeSystemServices {
 public:
  struct Message {
    std::string text;
    MessageIcon icon;
    MessageButtons buttons;
    MainWindowState shown;  // the state the window showed under the box
  };

  void display(const MainWindowState& state) override {
    ++shows;
    lastShown = state;
  }
  void installCaptionPainter() override { ++captionPainterInstalls; }
  void showMessageBox(std::string_view text, MessageIcon icon, MessageButtons buttons) override {
    messages.push_back({std::string(text), icon, buttons, lastShown.value_or(MainWindowState{})});
    if (!engine) return;
    int answer = buttons == MessageButtons::ok ? kAnswerOk : kAnswerNo;
    if (!answers.empty()) {
      answer = answers.front();
      answers.pop_front();
    }
    engine->onMessageBoxClosed(answer);
  }
  void setTimerEnabled(Timer timer, bool enabled) override {
    timers[static_cast<std::size_t>(timer)] = enabled;
    if (timer == Timer::clock) clockTimer = enabled;
    if (timer == Timer::farewell) farewellTimer = enabled;
    if (timer == Timer::follow) followTimer = enabled;
    ++timerCalls;
    if (timer == Timer::farewell) ++farewellTimerCalls;
  }
  bool timerRuns(Timer timer) const { return timers[static_cast<std::size_t>(timer)]; }
  void showAboutBox() override { ++aboutShows; }
  void closeAboutBox() override { ++aboutCloses; }
  void closeMainWindow() override {
    ++mainWindowCloses;
    if (onCloseMainWindow) onCloseMainWindow();
  }
  void showTexts() override { textsShown.push_back(language()); }
  void showGpsSourceBox(const GpsSource& current) override {
    const std::optional<std::string> chosen = gps.chooseSource(current);
    if (engine) engine->onGpsSourceBoxClosed(chosen);
  }
  void showSummerSwitchBox(const SummerSwitch& shown, std::string_view reason) override {
    summerBoxesShown.push_back(shown);
    summerReasons.emplace_back(reason);
    if (!engine) return;
    std::optional<SummerSwitch> answer;
    if (!summerAnswers.empty()) {
      answer = summerAnswers.front();
      summerAnswers.pop_front();
    }
    engine->onSummerSwitchBoxClosed(answer);
  }

  // Ticks the timers of the engine's own work (a report's days, the tries
  // at a file held by another program, the looks at an opener) until none
  // runs, as a face's event loop would, with the pending events
  // (duringEvents) before each tick; a try at a held file comes 50 ms after
  // the last. Does nothing when called from within itself.
  void runWork() {
    if (working_ || !engine) return;
    working_ = true;
    for (;;) {
      const Timer* due = nullptr;
      for (const Timer& timer : kWorkTimers)
        if (timerRuns(timer)) {
          due = &timer;
          break;
        }
      if (due == nullptr) break;
      if (duringEvents) duringEvents();
      if (*due == Timer::lockWait) std::this_thread::sleep_for(std::chrono::milliseconds(timerRow(*due).milliseconds));
      engine->onTimer(*due);
    }
    working_ = false;
  }
  static constexpr Timer kWorkTimers[] = {Timer::reportDay, Timer::lockWait, Timer::opener};

  void showAlmanacBox(const AlmanacBoxView& view, const AlmanacRecompute& recompute) override {
    almanacBoxes.push_back({view});
    for (const AlmanacBoxTexts& texts : almanacRecomputes) almanacBoxes.back().push_back(recompute(texts));
  }

  void showPlaceBox(const PlaceBoxView& view) override {
    placeViews.push_back(view);
    placeBoxUnder = lastShown;
  }
  void closePlaceBox() override { ++placeBoxCloses; }

  // What the user does.
  std::vector<AlmanacBoxTexts> almanacRecomputes;  // typed in each almanac box before Recompute, in turn
  std::deque<int> answers;  // the buttons pressed, in turn
  std::deque<std::optional<SummerSwitch>> summerAnswers;  // the summer-time box's, in turn; nothing: cancelled
  FakeSettingsStore settings;  // the engine's store of what it remembers
  FakeGpsServices gps;         // the engine's GPS readings and the source box's answer
  MainWindow* engine = nullptr;  // answers the boxes at once when set
  std::function<void()> duringEvents;      // runs between the engine's events while its work runs
  std::function<void()> onCloseMainWindow;  // the face closing the window

  // What the engine did.
  std::vector<Message> messages;
  std::vector<SummerSwitch> summerBoxesShown;  // the choice each box showed
  std::vector<std::string> summerReasons;      // and the reason above it
  std::vector<std::vector<AlmanacBoxView>> almanacBoxes;  // each almanac box: its view as opened, then after each Recompute
  std::vector<PlaceBoxView> placeViews;        // each view the place box was given, in turn
  std::optional<MainWindowState> placeBoxUnder;  // the state shown when it was last given one
  int placeBoxCloses = 0;
  std::optional<MainWindowState> lastShown;    // the state last handed to the face
  int shows = 0;
  int captionPainterInstalls = 0;
  bool clockTimer = false;
  bool farewellTimer = false;
  bool followTimer = false;
  int timerCalls = 0;
  int farewellTimerCalls = 0;
  std::array<bool, kTimers.size()> timers{};  // by Timer: running
  int aboutShows = 0;
  int aboutCloses = 0;
  int mainWindowCloses = 0;
  std::vector<Language> textsShown;  // the language of each showTexts

 private:
  bool working_ = false;
};

// The engine's services, all of them these fakes.
inline WindowServices servicesOf(FakeWindowServices& services) {
  return {.toolkit = services, .system = services, .gps = services.gps, .settings = services.settings};
}

// The engine as a face runs it, for the tests that look at what a command
// leads to: its boxes answered at once from the fakes' queues, and after a
// command the engine's work (runWork) run to its end.
class DrivenWindow : public MainWindow {
 public:
  explicit DrivenWindow(FakeWindowServices& services) : MainWindow(servicesOf(services)), services_(services) {
    services.engine = this;
  }
  void onYearReportClick() {
    MainWindow::onYearReportClick();
    services_.runWork();
  }
  void onMenuCommand(MenuCommand command) {
    MainWindow::onMenuCommand(command);
    services_.runWork();
  }
  void onCoordinatesLinkClick() {
    MainWindow::onCoordinatesLinkClick();
    services_.runWork();
  }

 private:
  FakeWindowServices& services_;
};

}  // namespace sunrise::testing
