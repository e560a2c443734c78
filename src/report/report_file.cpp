#include "report/report_file.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <thread>

#include "common/utf8_path.h"
#include "report/chart_file.h"
#include "report/report_text.h"

namespace sunrise {

namespace {

constexpr std::string_view kJournalHead = "sunrise report journal 1\n";
constexpr std::string_view kJournalSuffix = "-journal";

// FNV-1a, 32 bits: enough to tell a journal written whole from one that a
// power loss left with other bytes in it.
std::uint32_t checksum(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

std::string hexText(std::uint32_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(8, '0');
  for (int i = 7; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
  return text;
}

}  // namespace

std::string journalPath(const std::string& path) { return path + std::string(kJournalSuffix); }

std::string journalRecord(std::uint64_t length, bool made) {
  std::string record = std::string(kJournalHead) + "length " + std::to_string(length) + "\nmade " +
                       (made ? "1" : "0") + "\n";
  return record + "check " + hexText(checksum(record)) + "\n";
}

bool parseJournal(std::string_view record, std::uint64_t& length, bool& made) {
  const std::size_t check = record.rfind("check ");
  if (check == std::string_view::npos) return false;
  const std::string_view body = record.substr(0, check);
  if (record.substr(check) != "check " + hexText(checksum(body)) + "\n") return false;
  const std::string lengthHead = std::string(kJournalHead) + "length ";
  if (!body.starts_with(lengthHead)) return false;
  std::string_view rest = body.substr(lengthHead.size());
  const std::size_t end = rest.find('\n');
  if (end == 0 || end > 19) return false;  // also no line end at all
  std::uint64_t value = 0;
  for (const char c : rest.substr(0, end)) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  rest.remove_prefix(end + 1);
  if (rest != "made 0\n" && rest != "made 1\n") return false;
  length = value;
  made = rest == "made 1\n";
  return true;
}

bool looksLikeJournal(std::string_view record) {
  const std::size_t head = std::min(record.size(), kJournalHead.size());
  return record.substr(0, head) == kJournalHead.substr(0, head);
}

ReportFile::ReportFile(const std::string& path, const LockWaitHook& onWait, const AppendFileOpener& openFile)
    : ReportFile(path, OpenLater{}, openFile) {
  openWaiting(onWait);
}

ReportFile::ReportFile(const std::string& path, OpenLater, const AppendFileOpener& openFile)
    : path_(path), openFile_(openFile ? openFile : openAppendFile) {}

ReportFile::ReportFile(const std::string& path, Waiting waiting, bool folderSyncLater,
                       const AppendFileOpener& openFile)
    : path_(path), openFile_(openFile ? openFile : openAppendFile), waiting_(waiting),
      folderSyncLater_(folderSyncLater) {
  tryOpen();
}

void ReportFile::openWaiting(const LockWaitHook& onWait) {
  for (bool before = false; !tryOpen(); before = true) {
    if (onWait) onWait(before ? LockWait::GoesOn : LockWait::Begins);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

bool ReportFile::tryOpen() {
  if (opened_) return true;
  for (;; ++attempt_) {
    // A file held by another report stays open between the tries.
    if (!file_) {
      file_ = openFile_(path_, error_);
      if (!file_) break;
      if (folderSyncLater_) file_->syncFolderLater();
    }
    const Lock lock = takeLock();
    if (lock == Lock::Busy) {
      if (waiting_ == Waiting::Wait) {
        waited_ = true;
        return false;
      }
      busy_ = true;
      file_.reset();
    }
    if (lock != Lock::Taken) break;
    // A report that failed while this one waited may have removed the file
    // it had made; this one then makes it anew. A file system whose file
    // numbers never match is taken at its word after a while.
    std::error_code error;
    const bool atItsPath = file_->stillAtItsPath(error);
    if (error) {
      if (file_->created()) file_->removeName();
      file_.reset();
      fail(error);
      break;
    }
    if (atItsPath || attempt_ == 100) {
      openLocked();
      break;
    }
    file_.reset();
  }
  opened_ = true;
  return true;
}

void ReportFile::openLocked() {
  std::error_code error;
  if (rollBackJournal()) lengthBefore_ = file_->length(error);
  if (error_ || error) {
    // A file this open made for nothing goes again.
    if (file_->created()) file_->removeName();
    file_.reset();
    fail(error);
    return;
  }
  madeHere_ = madeHere_ || file_->created();
  if (waiting_ == Waiting::Wait) file_->armRollback(lengthBefore_, madeHere_);
}

ReportFile::Lock ReportFile::takeLock() {
  std::error_code error;
  switch (file_->tryLock(error)) {
    case LockAttempt::Taken:
      return Lock::Taken;
    case LockAttempt::Failed:
      // Nobody can have written into a file that cannot be locked, so
      // one this open made goes again.
      if (file_->created()) file_->removeName();
      file_.reset();
      error_ = error;
      return Lock::Failed;
    case LockAttempt::Busy:
      break;
  }
  return Lock::Busy;
}

bool ReportFile::rollBackJournal() {
  std::string record;
  std::error_code error;
  if (!file_->readJournal(record, error)) {
    error_ = error;
    return !error;
  }
  std::uint64_t length = 0;
  bool made = false;
  if (parseJournal(record, length, made)) {
    const std::uint64_t now = file_->length(error);
    if (!error && now >= length) {
      // A signal that ends the program from here on finishes the rollback
      // first, so that no journal is left to the next run.
      file_->armRollback(length, made && length == 0);
      error = file_->cutBack(length);
    }
    if (error) {
      error_ = error;
      return false;
    }
    madeHere_ = made && length == 0;
  } else if (!looksLikeJournal(record)) {
    // Another program's file of that name, which is not to be replaced.
    error_ = std::make_error_code(std::errc::file_exists);
    return false;
  }
  // A journal cut short was not yet on the device when its report ended,
  // and nothing was appended after it.
  error_ = file_->removeJournal();
  return !error_;
}

ReportFile::~ReportFile() {
  if (!file_) return;
  // Still waiting for another report's lock: nothing here is this one's.
  if (!opened_) {
    file_.reset();
    return;
  }
  if (!error_) error_ = std::make_error_code(std::errc::operation_canceled);
  putBack();
  file_.reset();
}

void ReportFile::fail(std::error_code error) {
  if (!error_) error_ = error;
}

void ReportFile::writeLine(std::string_view utf8) {
  if (!opened_ || !file_ || error_) return;
  pending_ += utf8;
  pending_ += "\r\n";
  if (pending_.size() >= 64 * 1024) flush();
}

void ReportFile::writeText(std::string_view utf8Lines) {
  if (!file_ || error_) return;
  pending_ += utf8Lines;
  if (pending_.size() >= 64 * 1024) flush();
}

void ReportFile::startJournal() {
  fail(file_->writeJournal(journalRecord(lengthBefore_, madeHere_ && lengthBefore_ == 0)));
  if (!error_) fail(file_->syncJournal());
  journaled_ = !error_;
}

void ReportFile::flush() {
  if (!file_ || error_ || pending_.empty()) return;
  if (!journaled_) startJournal();
  if (error_) return;
  const std::string bytes = codePage_.convert(pending_);
  pending_.clear();
  fail(file_->append(bytes));
}

void ReportFile::writeLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) writeLine(line);
}

void ReportFile::putBack() {
  // This report made the file if it was empty when the lock was taken and
  // no other report had come first.
  std::error_code error = madeHere_ && lengthBefore_ == 0 ? file_->removeName() : file_->cutBack(lengthBefore_);
  if (!error) error = file_->removeJournal();
  restored_ = !error;
  file_->disarmRollback();
}

bool ReportFile::close() {
  if (!opened_) {
    // Given up while another report held the file.
    file_.reset();
    opened_ = true;
    fail(std::make_error_code(std::errc::operation_canceled));
  }
  if (file_) {
    flush();
    if (!error_) fail(file_->commit());
    // The document is whole on the device; without its journal it stays.
    if (!error_ && journaled_) fail(file_->removeJournal());
    if (error_) putBack();
    file_->disarmRollback();
    file_.reset();
  }
  return !error_;
}

bool ReportFile::rollBackLeftover(const std::string& path, bool removeWhenEmpty, bool folderSyncLater,
                                  const AppendFileOpener& openFile) {
  ReportFile file(path, Waiting::DoNotWait, folderSyncLater, openFile);
  if (!file.file_) return file.busy_ || !file.error_;
  if (removeWhenEmpty) file.madeHere_ = true;
  // Only the putting back of a file that no report is left in.
  file.putBack();
  file.file_.reset();
  return file.restored_;
}

void rollBackUnfinishedReports(const std::string& folder) {
  if (folder.empty()) return;
  namespace fs = std::filesystem;
  std::error_code error;
  bool touched = false;
  for (fs::directory_iterator entry(pathFromUtf8(folder), error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = utf8FromPath(entry->path().filename());
    std::error_code statusError;
    if (!entry->is_regular_file(statusError) || !hasReportFileNamePattern(name)) continue;
    const std::string path = utf8FromPath(entry->path());
    // A chart's new file that a kill left; its removal needs no sync of
    // the folder, as one that a power loss brings back goes next time.
    if (removeIfLeftoverChart(path)) continue;
    if (name.ends_with(std::string(".html") + std::string(kJournalSuffix))) {
      ReportFile::rollBackLeftover(path.substr(0, path.size() - kJournalSuffix.size()), false, true);
      touched = true;
    } else if (name.ends_with(".html") && entry->file_size(statusError) == 0 && !statusError) {
      ReportFile::rollBackLeftover(path, true, true);
      touched = true;
    }
  }
  // Each file's cut is on the device already; a removal that a power loss
  // takes back is made again at the next start.
  if (touched) syncFolder(folder);
}

}  // namespace sunrise
