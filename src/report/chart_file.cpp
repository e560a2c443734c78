#include "report/chart_file.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <thread>

#include "common/utf8_path.h"
#include "report/report_text.h"

namespace sunrise {

namespace {

constexpr std::string_view kNewFileMark = ".svg.new-";

// The number that text is: digits only, no leading zero, at most 19 of
// them; 0 for anything else.
std::uint64_t numberIn(std::string_view text) {
  if (text.empty() || text.size() > 19 || text[0] == '0') return 0;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

// The writer's process number in a chart's new file's name
// (the report's name ending ".svg.new-PROCESS-N"); 0 for any other name.
std::uint64_t writerOf(std::string_view name) {
  if (!hasReportFileNamePattern(name)) return 0;
  const std::size_t mark = name.rfind(kNewFileMark);
  if (mark == std::string_view::npos) return 0;
  const std::string_view numbers = name.substr(mark + kNewFileMark.size());
  const std::size_t dash = numbers.find('-');
  if (dash == std::string_view::npos || numberIn(numbers.substr(dash + 1)) == 0) return 0;
  return numberIn(numbers.substr(0, dash));
}

}  // namespace

std::string newChartFilePath(const std::string& path, std::uint64_t process, std::uint64_t serial) {
  return path + ".new-" + std::to_string(process) + "-" + std::to_string(serial);
}

bool removeIfLeftoverChart(const std::string& path) {
  const std::uint64_t writer = writerOf(utf8FromPath(pathFromUtf8(path).filename()));
  if (writer == 0 || writer == thisProcess() || !processGone(writer)) return false;
  return removeUnlessHeld(path);
}

void removeLeftoverCharts(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  for (fs::directory_iterator entry(pathFromUtf8(folder), error), end; !error && entry != end; entry.increment(error)) {
    std::error_code statusError;
    if (entry->is_regular_file(statusError)) removeIfLeftoverChart(utf8FromPath(entry->path()));
  }
}

ChartFileOutcome writeChartFile(const std::string& path, std::string_view bytes, const LockWaitHook& onWait) {
  ChartFileOutcome outcome;
  // What a chart killed while it wrote left beside its name goes first.
  removeLeftoverCharts(utf8FromPath(pathFromUtf8(path).parent_path()));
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
