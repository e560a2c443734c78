#pragma once

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "fake_settings_store.h"
#include "window/window_services.h"

namespace sunrise::testing {

// The toolkit and the system as the engine's tests see them: message boxes
// answered from a queue and recorded, timers and windows recorded, fixed
// date and time texts, no real end of the program.
class FakeWindowServices : public WindowServices {
 public:
  struct Message {
    std::string text;
    MessageIcon icon;
    MessageButtons buttons;
  };

  void installCaptionPainter() override { ++captionPainterInstalls; }
  bool anotherInstanceRunning() override { return anotherInstance; }
  void activateKeyboardLayout(std::uint32_t layout) override { layouts.push_back(layout); }
  int messageBox(std::string_view text, MessageIcon icon, MessageButtons buttons) override {
    messages.push_back({std::string(text), icon, buttons});
    if (answers.empty()) return buttons == MessageButtons::ok ? kAnswerOk : kAnswerNo;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void setTimerEnabled(Timer timer, bool enabled) override {
    (timer == Timer::clock ? clockTimer : farewellTimer) = enabled;
  }
  void processPendingEvents() override {
    ++pendingEventPasses;
    if (duringEvents) duringEvents();
  }
  std::string todayText() override { return today; }
  std::string timeOfDayText() override { return timeOfDay; }
  std::string decimalSeparator() override { return separator; }
  std::string reportFolder() override { return folder; }
  std::string programDirectory() override { return programFolder; }
  bool fileExists(std::string_view path) override { return existingFiles.contains(std::string(path)); }
  bool openAddress(std::string_view address) override {
    opened.emplace_back(address);
    return openSucceeds;
  }
  void showAboutBox() override { ++aboutShows; }
  void closeAboutBox() override { ++aboutCloses; }
  void closeMainWindow() override {
    ++mainWindowCloses;
    if (onCloseMainWindow) onCloseMainWindow();
  }
  void endProgram() override { ++endProgramCalls; }
  std::optional<SummerSwitch> askSummerSwitch(const SummerSwitch& shown) override {
    summerBoxesShown.push_back(shown);
    if (summerAnswers.empty()) return std::nullopt;
    const std::optional<SummerSwitch> answer = summerAnswers.front();
    summerAnswers.pop_front();
    return answer;
  }

  // What the user and the system do.
  std::deque<int> answers;  // the buttons pressed, in turn
  std::deque<std::optional<SummerSwitch>> summerAnswers;  // the summer-time box's, in turn; nothing: cancelled
  FakeSettingsStore settings;  // handed to the engine by the tests that need it
  bool anotherInstance = false;
  std::string today = "22.12.2026";
  std::string timeOfDay = "5:19:32";
  std::string separator = ",";
  std::string folder = "/nonexistent-folder/Sunrise";
  std::string programFolder = "/opt/voskhod/bin";
  std::set<std::string> existingFiles = {"/opt/voskhod/bin/coordinates.html"};
  bool openSucceeds = true;
  std::function<void()> duringEvents;      // runs at each pass of pending events
  std::function<void()> onCloseMainWindow;  // the face closing the window

  // What the engine did.
  std::vector<Message> messages;
  std::vector<std::uint32_t> layouts;
  std::vector<std::string> opened;
  std::vector<SummerSwitch> summerBoxesShown;  // the choice each box showed
  int captionPainterInstalls = 0;
  bool clockTimer = false;
  bool farewellTimer = false;
  int pendingEventPasses = 0;
  int aboutShows = 0;
  int aboutCloses = 0;
  int mainWindowCloses = 0;
  int endProgramCalls = 0;
};

}  // namespace sunrise::testing
