#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/windows1251.h"
#include "report/append_file.h"

// The year report file: written under a lock, safe from kills and power
// loss, in Windows-1251 with CR LF line ends.
namespace sunrise {

// How a wait for a report file held by another report goes on: Begins once,
// right before the wait, then GoesOn about every twentieth of a second
// until the file is free (the window lets its events run there).
enum class LockWait { Begins, GoesOn };
using LockWaitHook = std::function<void(LockWait)>;

// The report file, opened for appending and held under an exclusive lock
// from opening to closing, so that reports written at the same time by any
// number of programs come out one after another, each whole. Each line is
// ended with CR LF and the text converted to Windows-1251; lines are
// gathered and written in large pieces.
//
// A report is appended the way SQLite appends to its database, with a
// rollback journal beside the file: before the first byte is appended,
// the file's earlier length is written into the journal and made durable
// (the journal and its folder entry); once the whole document is on the
// device the journal is removed, and only then is the report written. A
// journal found under the lock, left by a report that was killed or cut
// off by a power loss, is rolled back first: the file is cut back to the
// length it names (or removed when that report had made it). So the file
// always holds the earlier documents, or them and whole new ones.
//
// The first failure (opening, locking, the journal, writing, bringing to
// the device) is remembered and the rest of the report is not written;
// closing then puts the file back as it was when the lock was taken. A
// signal that ends the program does the same before it ends the program.
// Earlier reports in the file are never touched.
class ReportFile {
 public:
  // onWait hears of a wait for the lock; without it the file is waited for
  // all the same. openFile opens the file (openAppendFile when left out).
  explicit ReportFile(const std::string& path, const LockWaitHook& onWait = {},
                      const AppendFileOpener& openFile = {});
  // A report file that its caller opens with tryOpen, without waiting in
  // any call: for a window, which tries again on a timer of its own.
  struct OpenLater {};
  ReportFile(const std::string& path, OpenLater, const AppendFileOpener& openFile = {});
  // Closes the file; a report not finished with close() is taken back out.
  ~ReportFile();
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;

  // One try at opening the file under its lock (OpenLater): false while
  // another report holds the file, to be tried again about a twentieth of a
  // second later; true once the file is open, or could not be (error()).
  bool tryOpen();

  void writeLine(std::string_view utf8);
  void writeLines(const std::vector<std::string>& lines);
  // Lines that carry their own CR LF, as one text.
  void writeText(std::string_view utf8Lines);
  // Writes what is gathered, brings it to the device, removes the journal
  // and closes the file; true when the whole report is in the file. On
  // false the file is as it was before (when restored()).
  bool close();

  // The first failure; empty when there was none.
  std::error_code error() const { return error_; }
  // After a failure: false when the file could not be put back (the
  // device gone, say).
  bool restored() const { return restored_; }
  // Whether the report had to wait for another to finish with the file.
  bool waited() const { return waited_; }

  // Rolls back what a report killed while it wrote into the file at path
  // left there, when its journal is still beside it and no other report
  // holds the file; nothing else is written. With removeWhenEmpty a file
  // that is then empty is removed: a report killed before its journal was
  // written leaves the file it made empty. True when there was nothing to
  // roll back or it was rolled back. With folderSyncLater the removals are
  // left for the caller to bring to the device (syncFolder), once for the
  // folder. openFile as for the constructor.
  static bool rollBackLeftover(const std::string& path, bool removeWhenEmpty = false, bool folderSyncLater = false,
                               const AppendFileOpener& openFile = {});

 private:
  enum class Waiting { Wait, DoNotWait };
  ReportFile(const std::string& path, Waiting waiting, bool folderSyncLater, const AppendFileOpener& openFile);
  // Tries to open until the file is open or refused, waiting 50 ms after
  // each try that finds it held, of which onWait hears.
  void openWaiting(const LockWaitHook& onWait);
  enum class Lock { Taken, Busy, Failed };
  Lock takeLock();
  // Under the lock: the rollback of a journal left behind, the length
  // before this report, and the rollback armed for the signals.
  void openLocked();
  bool rollBackJournal();
  void startJournal();
  void flush();
  void fail(std::error_code error);
  void putBack();

  std::string path_;
  AppendFileOpener openFile_;
  Waiting waiting_ = Waiting::Wait;
  int attempt_ = 1;      // the opening's turn: a file renamed away meanwhile is opened anew
  bool opened_ = false;  // tryOpen is done: the file is open, or refused
  std::unique_ptr<AppendFile> file_;
  std::uint64_t lengthBefore_ = 0;  // the file's length when the lock was taken
  bool madeHere_ = false;           // this report, or the one rolled back, made the file
  bool journaled_ = false;          // the journal for this report is on the device
  bool busy_ = false;               // another report held the file (DoNotWait)
  std::error_code error_;
  bool restored_ = true;
  bool waited_ = false;
  bool folderSyncLater_ = false;
  Windows1251 codePage_;
  std::string pending_;  // UTF-8 lines not yet written
};

// Rolls back every report in the folder that a kill or a power loss left
// unfinished, as the program starts: each journal of the folder whose
// report no other program holds, and each empty report file, which holds
// no report at all. The folder is brought to the device once, after all.
// A chart's new file that a killed program left goes too
// (removeIfLeftoverChart).
void rollBackUnfinishedReports(const std::string& folder);

// A journal's record: the report file's earlier length, and whether the
// report that wrote it made the file. parseJournal is false for anything
// else: a journal cut short before it was on the device, with nothing
// appended after it.
std::string journalRecord(std::uint64_t length, bool made);
bool parseJournal(std::string_view record, std::uint64_t& length, bool& made);
// True when the text is a journal's record or the start of one, so that a
// file of another program that happens to end in "-journal" is not taken
// for one.
bool looksLikeJournal(std::string_view record);

}  // namespace sunrise
