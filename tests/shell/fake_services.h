/*
 * Lets a test script the surroundings of the window through plain public members and read back
 * what the window asked for. The two answer queues are consumed from the front, one entry per
 * call, and an empty queue gives a default answer; the recording vectors grow until a test clears
 * them. The other values are read afresh at each call, so a test may change them while the window
 * is open.
 */
#pragma once

#include <QSet>
#include <QString>

#include <deque>
#include <string>
#include <vector>

#include "shell/services.h"

namespace sunrise::shell {

// The services of the window tests: message boxes answered from a queue and
// recorded, fixed date and time texts, addresses recorded, no real end.
class FakeServices : public Services {
 public:
  struct Message {
    QString text;
    MessageIcon icon;
    MessageButtons buttons;
  };

  int messageBox(const QString& text, MessageIcon icon, MessageButtons buttons) override {
    messages.push_back({text, icon, buttons});
    // With nothing queued, a plain box is answered OK and a question No, so an exit question that
    // a test did not script leaves the window open.
    if (answers.empty()) return buttons == MessageButtons::ok ? kAnswerOk : kAnswerNo;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  QString todayText() override { return today; }
  QString timeOfDayText() override { return timeOfDay; }
  bool fileExists(const QString& path) override { return existingFiles.contains(path); }
  bool openAddress(const QString& address) override {
    opened.push_back(address);
    return openSucceeds;
  }
  bool anotherInstanceRunning() override { return anotherInstance; }
  std::string reportFolder() override { return folder; }
  std::string decimalSeparator() override { return separator; }
  void endProgram() override { ++endProgramCalls; }
  std::optional<SummerSwitch> askSummerSwitch(QWidget* parent, const SummerSwitch& shown) override {
    summerBoxesShown.push_back(shown);
    summerBoxParent = parent;
    // The call is recorded before this return, so a cancelled box is counted too.
    if (summerAnswers.empty()) return std::nullopt;
    const std::optional<SummerSwitch> answer = summerAnswers.front();
    summerAnswers.pop_front();
    return answer;
  }
  std::deque<std::optional<SummerSwitch>> summerAnswers;  // nothing: cancelled
  std::vector<SummerSwitch> summerBoxesShown;
  QWidget* summerBoxParent = nullptr;

  std::deque<int> answers;  // the buttons the user presses, in turn
  std::vector<Message> messages;
  QString today = QStringLiteral("22.12.2026");
  QString timeOfDay = QStringLiteral("5:19:32");
  std::vector<QString> opened;
  QSet<QString> existingFiles;
  // Decides the result alone: the address is recorded in either case.
  bool openSucceeds = true;
  bool anotherInstance = false;
  std::string folder = "/nonexistent-folder/Sunrise";
  std::string separator = ",";
  int endProgramCalls = 0;
};

}  // namespace sunrise::shell
