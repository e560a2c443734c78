#include "report/chart_file.h"

#include <chrono>
#include <memory>
#include <thread>

#include "report/append_file.h"

namespace sunrise {

ChartFileOutcome writeChartFile(const std::string& path, std::string_view bytes, const LockWaitHook& onWait) {
  ChartFileOutcome outcome;
  // The lock is the one of the file at the name: opened (made empty when
  // missing) and locked, then replaced. A program that waited on a file
  // renamed away meanwhile opens the new one.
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
          if (error == std::errc::no_lock_available) {
            locked = true;
            break;
          }
          if (held->created()) held->removeName();
          outcome.error = error;
          return outcome;
        case LockAttempt::Busy:
          if (onWait) onWait(outcome.waited ? LockWait::GoesOn : LockWait::Begins);
          outcome.waited = true;
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
          break;
      }
    }
    if (held->stillAtItsPath() || attempt == 100) break;
  }
  outcome.error = replaceFile(path, bytes);
  // The empty file this program made for its lock does not stay behind.
  if (outcome.error && held->created() && held->stillAtItsPath()) held->removeName();
  return outcome;
}

}  // namespace sunrise
