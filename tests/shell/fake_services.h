#pragma once

#include <QCoreApplication>
#include <QSet>
#include <QString>

#include <deque>
#include <string>
#include <vector>

#include "shell/modal_boxes.h"
#include "shell/utf8_text.h"
#include "../window/fake_settings_store.h"
#include "window/window_services.h"

namespace sunrise::shell {

// The system and the modal boxes of the window tests: boxes answered from a
// queue and recorded, fixed date and time texts, addresses recorded, no
// real end.
class FakeServices : public SystemServices, public ModalBoxes {
 public:
  // The window's store of what it remembers.
  testing::FakeSettingsStore settings;

  struct Message {
    QString text;
    MessageIcon icon;
    MessageButtons buttons;
  };

  int messageBox(std::string_view text, MessageIcon icon, MessageButtons buttons) override {
    messages.push_back({qs(text), icon, buttons});
    if (answers.empty()) return buttons == MessageButtons::ok ? kAnswerOk : kAnswerNo;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::optional<SummerSwitch> askSummerSwitch(QWidget* parent, const SummerSwitch& shown,
                                              std::string_view reason) override {
    summerBoxesShown.push_back(shown);
    summerReasons.push_back(qs(reason));
    summerBoxParent = parent;
    if (summerAnswers.empty()) return std::nullopt;
    const std::optional<SummerSwitch> answer = summerAnswers.front();
    summerAnswers.pop_front();
    return answer;
  }

  void showAlmanacBox(QWidget* parent, const AlmanacBoxView& view, const AlmanacRecompute& recompute) override {
    almanacBoxParent = parent;
    almanacBoxes.push_back({view});
    for (const AlmanacBoxTexts& texts : almanacRecomputes) almanacBoxes.back().push_back(recompute(texts));
  }

  bool anotherInstanceRunning() override { return anotherInstance; }
  void activateKeyboardLayout(std::uint32_t) override {}
  std::string todayText() override { return std8(today); }
  std::string timeOfDayText() override { return std8(timeOfDay); }
  LocalClock localClock() override { return clock; }
  std::string decimalSeparator() override { return separator; }
  std::string reportFolder() override { return folder; }
  std::string programDirectory() override { return std8(QCoreApplication::applicationDirPath()); }
  bool fileExists(std::string_view path) override { return existingFiles.contains(qs(path)); }
  // Each opening is told at once.
  Opening openAddress(std::string_view address) override {
    opened.push_back(qs(address));
    return openingNow();
  }
  Opening openFile(std::string_view path) override {
    openedFiles.push_back(qs(path));
    return openingNow();
  }
  Opening openingNow() override { return openSucceeds ? Opening::opened : Opening::failed; }
  void endProgram() override { ++endProgramCalls; }

  std::deque<std::optional<SummerSwitch>> summerAnswers;  // nothing: cancelled
  std::vector<SummerSwitch> summerBoxesShown;
  std::vector<AlmanacBoxTexts> almanacRecomputes;  // typed in each almanac box before Recompute, in turn
  std::vector<std::vector<AlmanacBoxView>> almanacBoxes;  // each box's view as opened, then after each Recompute
  QWidget* almanacBoxParent = nullptr;
  LocalClock clock{2026, 12, 22, 5 * 60 + 19};
  std::vector<QString> summerReasons;  // the reason above each box's choices
  QWidget* summerBoxParent = nullptr;

  std::deque<int> answers;  // the buttons the user presses, in turn
  std::vector<Message> messages;
  QString today = QStringLiteral("22.12.2026");
  QString timeOfDay = QStringLiteral("5:19:32");
  std::vector<QString> opened;
  std::vector<QString> openedFiles;  // by openFile
  QSet<QString> existingFiles;
  bool openSucceeds = true;
  bool anotherInstance = false;
  std::string folder = "/nonexistent-folder/Sunrise";
  std::string separator = ",";
  int endProgramCalls = 0;
};

}  // namespace sunrise::shell
