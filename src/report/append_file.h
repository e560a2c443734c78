#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

// A report file as the system holds it: opened for appending, under an
// exclusive lock of the whole file, with its rollback journal beside it and
// what it takes to put the file back as it was. ReportFile does the
// waiting, the journal's record and the putting back; each system gives
// its own AppendFile (append_file_posix.cpp: an advisory lock of the open
// file with flock; append_file_win32.cpp: LockFileEx on its handle).
namespace sunrise {

enum class LockAttempt {
  Taken,  // the lock is ours until the file is closed
  Busy,   // another process holds it
  Failed  // the system refuses to lock this file at all
};

// The name of the journal beside a report file: the file's own name with
// "-journal" after it.
std::string journalPath(const std::string& path);

class AppendFile {
 public:
  virtual ~AppendFile() = default;  // closes the file, which gives up the lock

  // True when this open made the file.
  virtual bool created() const = 0;
  // One try at the exclusive lock, without waiting.
  virtual LockAttempt tryLock(std::error_code& error) = 0;
  // True when the path still names this open file: false once another
  // report has removed it. A failure to tell is an error, and false.
  virtual bool stillAtItsPath(std::error_code& error) const = 0;
  // The file's length in bytes.
  virtual std::uint64_t length(std::error_code& error) const = 0;
  // Writes every byte at the end of the file.
  virtual std::error_code append(std::string_view bytes) = 0;
  // Brings everything written to the device, as closing would, and reports
  // what failed on the way; the file stays open and locked.
  virtual std::error_code commit() = 0;
  // Cuts the file back to this length and brings that to the device.
  virtual std::error_code cutBack(std::uint64_t length) = 0;
  // Removes the file's name, and brings the folder to the device; the open
  // file stays locked until closed.
  virtual std::error_code removeName() = 0;

  // The journal: written whole in place of any earlier one, and kept open
  // for syncJournal.
  virtual std::error_code writeJournal(std::string_view record) = 0;
  // Brings the journal just written to the device with its folder entry,
  // and closes it; an error when no journal was written.
  virtual std::error_code syncJournal() = 0;
  // The journal's bytes; false when there is none.
  virtual bool readJournal(std::string& record, std::error_code& error) const = 0;
  // Removes the journal, and brings the folder to the device; no journal is
  // no error.
  virtual std::error_code removeJournal() = 0;

  // From now until disarm: when the program is told to end (SIGTERM,
  // SIGINT or SIGHUP; the console's Ctrl+C or close on Windows), the file
  // is first put back, cut to this length or, with removeWhenEmpty and a
  // length of 0, removed, and the journal removed.
  virtual void armRollback(std::uint64_t length, bool removeWhenEmpty) = 0;
  virtual void disarmRollback() = 0;

  // From now on a removed name (the file's or the journal's) is not
  // brought to the device at once: the caller does that with syncFolder,
  // once for all the files of a folder it puts back.
  virtual void syncFolderLater() = 0;
};

// True when a symbolic link stands at path itself (on Windows a symbolic
// link or a junction: a reparse point that names another place).
bool linkAtName(const std::string& path);

// Brings a folder's entries (names made or removed) to the device. POSIX
// needs the folder itself synchronised; NTFS keeps them in its own log.
std::error_code syncFolder(const std::string& folder);

// Opens the file at path for appending, creating it when missing, without
// locking it. nullptr with error set when it cannot be opened; a symbolic
// link at the name (on Windows a link or a junction) is refused with
// FileFault::LinkAtName, one that points at nothing as a missing file.
std::unique_ptr<AppendFile> openAppendFile(const std::string& path, std::error_code& error);

// How a report file is opened: openAppendFile, or in a test one that fails
// the step it is told to.
using AppendFileOpener = std::function<std::unique_ptr<AppendFile>(const std::string& path, std::error_code& error)>;

// A file written whole beside its final name (a chart's new file), from
// before it is made until it is renamed: a signal that ends the program
// (SIGTERM, SIGINT, SIGHUP; on Windows the console's events, once the file
// is closed) removes it first. A few at a time; one more is left to the
// removal of leftovers. The path's characters stay where they are until
// the file is dropped.
void removeOnEnd(const std::string& path);
void dropFromRemovalOnEnd(const std::string& path);

// Makes the signals (on Windows the console's events) that end the program
// put back a report that is being written before the program ends, with
// the status it would have had. A signal that was ignored when the
// program started stays ignored. Call once, early in main.
void putBackReportsOnEnd();

}  // namespace sunrise
