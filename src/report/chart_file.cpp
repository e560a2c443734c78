#include "report/chart_file.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "common/utf8_path.h"

namespace sunrise {

ChartFileOutcome writeChartFile(const std::string& path, std::string_view bytes, const LockWaitHook& onWait) {
  ChartFileOutcome outcome;
  // Nothing at the name yet: no lock to take, and no empty file made for
  // one that could stay behind. A symbolic link there, even one to
  // nothing, is not replaced: the opening below refuses it.
  std::error_code ignored;
  if (!std::filesystem::exists(pathFromUtf8(path), ignored) && !linkAtName(path)) {
    outcome.error = replaceFile(path, bytes, nullptr);
    return outcome;
  }
  // The file at the name, locked. A program that waited on a file renamed
  // away meanwhile opens the new one.
  std::unique_ptr<AppendFile> held;
  for (int attempt = 1;; ++attempt) {
    held = openAppendFile(path, outcome.error);
    if (!held) return outcome;
    bool locked = false;
    while (!locked) {
      std::error_code error;
      switch (held->tryLock(error)) {
        case LockAttempt::Taken:
          locked = true;
          break;
        case LockAttempt::Failed:
          // A file system without locks still takes a whole file by its
          // rename; only the turns are lost.
          if (error != std::errc::no_lock_available) {
            outcome.error = error;
            if (held->created()) held->removeName();
            return outcome;
          }
          locked = true;
          break;
        case LockAttempt::Busy:
          if (onWait) onWait(outcome.waited ? LockWait::GoesOn : LockWait::Begins);
          outcome.waited = true;
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
          break;
      }
    }
    const bool atItsPath = held->stillAtItsPath(outcome.error);
    if (outcome.error) {
      // An empty file this open made, when the old one had gone meanwhile.
      if (held->created()) held->removeName();
      return outcome;
    }
    if (atItsPath || attempt == 100) break;
  }
  outcome.error = replaceFile(path, bytes, std::move(held));
  return outcome;
}

}  // namespace sunrise
