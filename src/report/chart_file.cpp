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
  ChartFileWrite write(path, std::string(bytes));
  bool waited = false;
  while (!write.tryWrite()) {
    if (onWait) onWait(waited ? LockWait::GoesOn : LockWait::Begins);
    waited = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return write.outcome();
}

ChartFileWrite::ChartFileWrite(std::string path, std::string bytes)
    : path_(std::move(path)), bytes_(std::move(bytes)) {}

bool ChartFileWrite::tryWrite() {
  if (done_) return true;
  if (!started_) {
    started_ = true;
    // What a chart killed while it wrote left beside its name goes first.
    removeLeftoverCharts(utf8FromPath(pathFromUtf8(path_).parent_path()));
    // Nothing at the name yet: no lock to take, and no empty file made for
    // one that could stay behind. A symbolic link there, even one to
    // nothing, is not replaced: the opening below refuses it.
    std::error_code ignored;
    if (!std::filesystem::exists(pathFromUtf8(path_), ignored) && !linkAtName(path_)) {
      outcome_.error = replaceFile(path_, bytes_, nullptr);
      done_ = true;
      return true;
    }
  }
  // The file at the name, locked. A program that waited on a file renamed
  // away meanwhile opens the new one.
  for (;; ++attempt_) {
    if (!held_) {
      held_ = openAppendFile(path_, outcome_.error);
      if (!held_) {
        done_ = true;
        return true;
      }
    }
    std::error_code error;
    switch (held_->tryLock(error)) {
      case LockAttempt::Taken:
        break;
      case LockAttempt::Failed:
        // A file system without locks still takes a whole file by its
        // rename; only the turns are lost.
        if (error != std::errc::no_lock_available) {
          outcome_.error = error;
          if (held_->created()) held_->removeName();
          held_.reset();
          done_ = true;
          return true;
        }
        break;
      case LockAttempt::Busy:
        outcome_.waited = true;
        return false;
    }
    const bool atItsPath = held_->stillAtItsPath(outcome_.error);
    if (outcome_.error) {
      // An empty file this open made, when the old one had gone meanwhile.
      if (held_->created()) held_->removeName();
      held_.reset();
      done_ = true;
      return true;
    }
    if (atItsPath || attempt_ == 100) break;
    held_.reset();
  }
  outcome_.error = replaceFile(path_, bytes_, std::move(held_));
  done_ = true;
  return true;
}

}  // namespace sunrise
