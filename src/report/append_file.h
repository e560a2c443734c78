#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

// A report file as the system holds it: opened for appending, under an
// exclusive lock of the whole file, with what it takes to put the file back
// as it was. ReportFile does the waiting and the putting back; each system
// gives its own AppendFile (append_file_posix.cpp: an advisory lock of the
// open file with flock; append_file_win32.cpp: LockFileEx on its handle).
namespace sunrise {

enum class LockAttempt {
  Taken,  // the lock is ours until the file is closed
  Busy,   // another process holds it
  Failed  // the system refuses to lock this file at all
};

class AppendFile {
 public:
  virtual ~AppendFile() = default;  // closes the file, which gives up the lock

  // True when this open made the file.
  virtual bool created() const = 0;
  // One try at the exclusive lock, without waiting.
  virtual LockAttempt tryLock(std::error_code& error) = 0;
  // True when the path still names this open file: false once another
  // report has removed it.
  virtual bool stillAtItsPath() const = 0;
  // The file's length in bytes.
  virtual std::uint64_t length(std::error_code& error) const = 0;
  // Writes every byte at the end of the file.
  virtual std::error_code append(std::string_view bytes) = 0;
  // Brings everything written to the device, as closing would, and reports
  // what failed on the way; the file stays open and locked.
  virtual std::error_code commit() = 0;
  // Cuts the file back to this length and brings that to the device.
  virtual std::error_code cutBack(std::uint64_t length) = 0;
  // Removes the file's name; the open file stays locked until closed.
  virtual std::error_code removeName() = 0;
};

// Opens the file at path for appending, creating it when missing, without
// locking it. nullptr with error set when it cannot be opened.
std::unique_ptr<AppendFile> openAppendFile(const std::string& path, std::error_code& error);

}  // namespace sunrise
