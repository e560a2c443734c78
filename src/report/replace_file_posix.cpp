// Replacing a file on POSIX systems: a new file beside it with a name of
// its own, locked while it is written, fsync, rename over the old name
// (which may be open, and locked by this program), fsync of the folder.
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <limits>

#include "report/chart_file.h"

namespace sunrise {

namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

std::error_code writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

std::error_code syncFile(int fd) {
  while (::fsync(fd) != 0) {
    if (errno == EINTR) continue;
    // A file system that cannot synchronise has the bytes already.
    if (errno == EINVAL || errno == EROFS) return {};
    return lastError();
  }
  return {};
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::error_code replaceFile(const std::string& path, std::string_view bytes, std::unique_ptr<AppendFile> held) {
  // The lock of the old file is given up when the new one is in place.
  static std::atomic<std::uint64_t> serial{0};
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = newChartFilePath(path, thisProcess(), ++serial);
    // Named for removal before it exists, so that no moment is left in
    // which an ending signal would leave it behind.
    removeOnEnd(temporary);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) break;
    const std::error_code error = lastError();
    dropFromRemovalOnEnd(temporary);
    if (error != std::errc::file_exists) return error;
  }
  if (fd < 0) return std::make_error_code(std::errc::file_exists);
  // Held under its lock until it has its name, so that a program that
  // clears leftovers (on another machine, for a shared folder) leaves it.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EINTR) {
  }

  std::error_code error = writeAll(fd, bytes);
  if (!error) error = syncFile(fd);
  // Closing a second descriptor runs the file system's close-time flush
  // (NFS reports its late write errors there) before the rename, while
  // this one keeps the lock.
  if (!error) {
    const int copy = ::dup(fd);
    if (copy < 0 || (::close(copy) != 0 && errno != EINTR)) error = lastError();
  }
  if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) error = lastError();
  if (error) ::unlink(temporary.c_str());
  dropFromRemovalOnEnd(temporary);
  ::close(fd);
  if (error) return error;
  // The rename itself is on the device once the folder is.
  const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    error = syncFile(folder);
    ::close(folder);
  }
  held.reset();
  return error;
}

std::uint64_t thisProcess() { return static_cast<std::uint64_t>(::getpid()); }

bool processGone(std::uint64_t process) {
  // Beyond what a process number can be, or 0 and below (which would
  // name a group of processes): not a number of this machine's processes.
  if (process == 0 || process > static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max())) return false;
  return ::kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH;
}

bool removeUnlessHeld(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat status {};
  bool remove = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  // A file system without locks leaves the process number to tell.
  if (remove && ::flock(fd, LOCK_EX | LOCK_NB) != 0)
    remove = errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL;
  remove = remove && ::unlink(path.c_str()) == 0;
  ::close(fd);
  return remove;
}

}  // namespace sunrise
