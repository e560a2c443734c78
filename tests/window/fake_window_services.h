#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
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
  bool openAddress(std::string_view address) override {
    opened.emplace_back(address);
    return openSucceeds;
  }
  bool openFile(std::string_view path) override {
    openedFiles.emplace_back(path);
    return openSucceeds;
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

  std::vector<std::uint32_t> layouts;
  std::vector<std::string> opened;
  std::vector<std::string> openedFiles;  // by openFile
  int endProgramCalls = 0;
};

// The toolkit and the system as the engine's tests see them: message boxes
// answered from a queue and recorded, timers, windows and the states shown
// recorded.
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
  int messageBox(std::string_view text, MessageIcon icon, MessageButtons buttons) override {
    messages.push_back({std::string(text), icon, buttons, lastShown.value_or(MainWindowState{})});
    if (answers.empty()) return buttons == MessageButtons::ok ? kAnswerOk : kAnswerNo;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void setTimerEnabled(Timer timer, bool enabled) override {
    (timer == Timer::clock ? clockTimer : timer == Timer::farewell ? farewellTimer : followTimer) = enabled;
    ++timerCalls;
  }
  void processPendingEvents() override {
    ++pendingEventPasses;
    if (duringEvents) duringEvents();
  }
  void showAboutBox() override { ++aboutShows; }
  void closeAboutBox() override { ++aboutCloses; }
  void closeMainWindow() override {
    ++mainWindowCloses;
    if (onCloseMainWindow) onCloseMainWindow();
  }
  void showTexts() override { textsShown.push_back(language()); }
  std::optional<std::string> chooseGpsSource(const GpsSource& current) override { return gps.chooseSource(current); }
  std::optional<SummerSwitch> askSummerSwitch(const SummerSwitch& shown, std::string_view reason) override {
    summerBoxesShown.push_back(shown);
    summerReasons.emplace_back(reason);
    if (summerAnswers.empty()) return std::nullopt;
    const std::optional<SummerSwitch> answer = summerAnswers.front();
    summerAnswers.pop_front();
    return answer;
  }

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
  std::function<void()> duringEvents;      // runs at each pass of pending events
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
  int pendingEventPasses = 0;
  int aboutShows = 0;
  int aboutCloses = 0;
  int mainWindowCloses = 0;
  std::vector<Language> textsShown;  // the language of each showTexts
};

// The engine's services, all of them these fakes.
inline WindowServices servicesOf(FakeWindowServices& services) {
  return {.toolkit = services, .system = services, .gps = services.gps, .settings = services.settings};
}

}  // namespace sunrise::testing
