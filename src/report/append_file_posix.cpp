// The report file on POSIX systems: a plain file descriptor opened with
// O_APPEND, locked with flock. An flock lock belongs to the open file, so
// it lasts until the descriptor is closed and every report, of this process
// or another, waits for it in turn (on NFS Linux turns it into a lock of
// the whole file on the server). The journal beside it is written and
// removed only under that lock, each step made durable with fsync of the
// file and of its folder.
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <utility>

#include "common/file_error_reason.h"
#include "report/append_file.h"

namespace sunrise {

namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

// Closes a descriptor, keeping errno.
void closeQuietly(int fd) {
  const int saved = errno;
  ::close(fd);
  errno = saved;
}

// fsync, taking a file that cannot be synchronised at all (EINVAL, EROFS)
// as synchronised: its bytes were taken by the write calls already.
int syncFile(int fd) {
  while (::fsync(fd) != 0) {
    if (errno == EINTR) continue;
    if (errno == EINVAL || errno == EROFS) return 0;
    return -1;
  }
  return 0;
}

// Brings a folder's entries (a name made or removed) to the device.
int syncFolder(const char* folder) {
  const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  const int result = syncFile(fd);
  closeQuietly(fd);
  return result;
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// What a signal that ends the program puts back. Set by the thread that
// writes the report, read by the signal handler, which runs on that thread
// (a signal delivered to another one is sent on to it).
struct Rollback {
  std::atomic<bool> armed{false};
  pthread_t writer{};
  int fd = -1;
  off_t length = 0;
  bool removeWhenEmpty = false;
  const char* path = nullptr;
  const char* journal = nullptr;
  const char* folder = nullptr;
};
Rollback rollback;
static_assert(std::atomic<bool>::is_always_lock_free);

// The new files being written beside their names (removeOnEnd), by any
// thread; the signal handler removes each.
std::atomic<const char*> newFiles[4];
static_assert(std::atomic<const char*>::is_always_lock_free);

// Async-signal-safe: only system calls.
void putBackNow() {
  if (rollback.removeWhenEmpty && rollback.length == 0) {
    ::unlink(rollback.path);
  } else {
    while (::ftruncate(rollback.fd, rollback.length) != 0 && errno == EINTR) {
    }
    syncFile(rollback.fd);
  }
  ::unlink(rollback.journal);
  syncFolder(rollback.folder);
}

void onEndSignal(int signal) {
  const int saved = errno;
  if (rollback.armed.load()) {
    if (!pthread_equal(pthread_self(), rollback.writer)) {
      pthread_kill(rollback.writer, signal);
      errno = saved;
      return;
    }
    rollback.armed.store(false);
    putBackNow();
  }
  for (std::atomic<const char*>& slot : newFiles)
    if (const char* path = slot.exchange(nullptr)) ::unlink(path);
  // Ends the program as the signal would have without this handler.
  struct sigaction usual {};
  usual.sa_handler = SIG_DFL;
  sigemptyset(&usual.sa_mask);
  sigaction(signal, &usual, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  errno = saved;
}

class PosixAppendFile final : public AppendFile {
 public:
  PosixAppendFile(int fd, bool created, std::string path)
      : fd_(fd), created_(created), path_(std::move(path)), journal_(journalPath(path_)), folder_(folderOf(path_)) {}
  ~PosixAppendFile() override {
    disarmRollback();
    closeJournal();
    ::close(fd_);
  }
  PosixAppendFile(const PosixAppendFile&) = delete;
  PosixAppendFile& operator=(const PosixAppendFile&) = delete;

  bool created() const override { return created_; }

  LockAttempt tryLock(std::error_code& error) override {
    for (;;) {
      if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return LockAttempt::Taken;
      if (errno == EINTR) continue;
      if (errno == EWOULDBLOCK) return LockAttempt::Busy;
      // A file system without locks answers EOPNOTSUPP or EINVAL; all of
      // them mean the same to the user.
      error = errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL ? std::make_error_code(std::errc::no_lock_available)
                                                                       : lastError();
      return LockAttempt::Failed;
    }
  }

  bool stillAtItsPath(std::error_code& error) const override {
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd_, &opened) != 0) {
      error = lastError();
      return false;
    }
    if (::stat(path_.c_str(), &named) != 0) {
      // No name is the removed file; anything else cannot tell.
      if (errno != ENOENT) error = lastError();
      return false;
    }
    return opened.st_nlink > 0 && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
  }

  std::uint64_t length(std::error_code& error) const override {
    struct stat status {};
    if (::fstat(fd_, &status) != 0) {
      error = lastError();
      return 0;
    }
    return static_cast<std::uint64_t>(status.st_size);
  }

  std::error_code append(std::string_view bytes) override { return writeAll(fd_, bytes); }

  std::error_code commit() override {
    if (syncFile(fd_) != 0) return lastError();
    // Closing a second descriptor of the same open file runs the file
    // system's close-time flush (NFS reports its late write errors there)
    // while this one keeps the file, and its lock, for putting it back.
    const int copy = ::dup(fd_);
    if (copy < 0) return lastError();
    if (::close(copy) != 0 && errno != EINTR) return lastError();
    return {};
  }

  std::error_code cutBack(std::uint64_t length) override {
    while (::ftruncate(fd_, static_cast<off_t>(length)) != 0)
      if (errno != EINTR) return lastError();
    if (syncFile(fd_) != 0) return lastError();
    return {};
  }

  std::error_code removeName() override {
    if (::unlink(path_.c_str()) != 0) return lastError();
    if (!folderSyncLater_ && syncFolder(folder_.c_str()) != 0) return lastError();
    return {};
  }

  std::error_code writeJournal(std::string_view record) override {
    closeJournal();
    const int fd = ::open(journal_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0666);
    if (fd < 0) return lastError();
    const std::error_code error = writeAll(fd, record);
    if (error) {
      closeQuietly(fd);
      return error;
    }
    journalFd_ = fd;
    return {};
  }

  std::error_code syncJournal() override {
    if (journalFd_ < 0) return std::make_error_code(std::errc::bad_file_descriptor);
    const int fd = std::exchange(journalFd_, -1);
    std::error_code error;
    if (syncFile(fd) != 0) error = lastError();
    if (::close(fd) != 0 && !error && errno != EINTR) error = lastError();
    if (!error && syncFolder(folder_.c_str()) != 0) error = lastError();
    return error;
  }

  bool readJournal(std::string& record, std::error_code& error) const override {
    record.clear();
    const int fd = ::open(journal_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
      if (errno != ENOENT) error = lastError();
      return false;
    }
    char buffer[512];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) error = lastError();
      // A journal is a few dozen bytes; anything longer is no journal of
      // ours and is read no further.
      if (got <= 0 || record.size() > 4096) break;
      record.append(buffer, static_cast<std::size_t>(got));
    }
    closeQuietly(fd);
    return !error;
  }

  std::error_code removeJournal() override {
    if (::unlink(journal_.c_str()) != 0) {
      if (errno == ENOENT) return {};
      return lastError();
    }
    if (!folderSyncLater_ && syncFolder(folder_.c_str()) != 0) return lastError();
    return {};
  }

  void armRollback(std::uint64_t length, bool removeWhenEmpty) override {
    rollback.armed.store(false);
    rollback.writer = pthread_self();
    rollback.fd = fd_;
    rollback.length = static_cast<off_t>(length);
    rollback.removeWhenEmpty = removeWhenEmpty;
    rollback.path = path_.c_str();
    rollback.journal = journal_.c_str();
    rollback.folder = folder_.c_str();
    rollback.armed.store(true);
    armed_ = true;
  }

  void disarmRollback() override {
    if (!armed_) return;
    rollback.armed.store(false);
    armed_ = false;
  }

  void syncFolderLater() override { folderSyncLater_ = true; }

 private:
  static std::error_code writeAll(int fd, std::string_view bytes) {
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

  // A journal written and not yet brought to the device goes unsynced.
  void closeJournal() {
    if (journalFd_ >= 0) closeQuietly(std::exchange(journalFd_, -1));
  }

  int fd_;
  int journalFd_ = -1;  // the journal between writeJournal and syncJournal
  bool created_;
  std::string path_;
  std::string journal_;
  std::string folder_;
  bool armed_ = false;
  bool folderSyncLater_ = false;
};

}  // namespace

std::unique_ptr<AppendFile> openAppendFile(const std::string& path, std::error_code& error) {
  error.clear();
  // O_EXCL tells whether this open made the file; a file removed between
  // the two opens is made afresh. O_NONBLOCK keeps a FIFO of the same name
  // from stopping the program; it has no effect on a regular file.
  const int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  for (int attempt = 0; attempt < 100; ++attempt) {
    bool created = true;
    int fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
    if (fd < 0 && errno == EEXIST) {
      created = false;
      // A symbolic link at the name is not written through into the file
      // it points at; one that points at nothing is told as such.
      fd = ::open(path.c_str(), flags | O_NOFOLLOW);
      if (fd < 0 && errno == ELOOP && linkAtName(path)) {
        struct stat target {};
        const bool nothing = ::stat(path.c_str(), &target) != 0 && errno == ENOENT;
        error = nothing ? std::make_error_code(std::errc::no_such_file_or_directory)
                        : fileFaultError(FileFault::LinkAtName);
        return nullptr;
      }
      if (fd < 0 && errno == ENOENT) continue;  // removed meanwhile
    }
    if (fd < 0) {
      error = lastError();
      return nullptr;
    }
    // A file this open made is a new regular file, and nothing is left to
    // fail that would have to take it away again.
    if (created) return std::make_unique<PosixAppendFile>(fd, created, path);
    // Only a regular file takes a report (a device or a FIFO of that name
    // does not).
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
      error = lastError();
    } else if (!S_ISREG(status.st_mode)) {
      error = std::make_error_code(std::errc::invalid_argument);
    }
    if (error) {
      ::close(fd);
      return nullptr;
    }
    return std::make_unique<PosixAppendFile>(fd, created, path);
  }
  error = std::make_error_code(std::errc::no_such_file_or_directory);
  return nullptr;
}

bool linkAtName(const std::string& path) {
  const int saved = errno;
  struct stat link {};
  const bool found = ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
  errno = saved;
  return found;
}

std::error_code syncFolder(const std::string& folder) {
  if (syncFolder(folder.c_str()) != 0) return lastError();
  return {};
}

void removeOnEnd(const std::string& path) {
  for (std::atomic<const char*>& slot : newFiles) {
    const char* empty = nullptr;
    if (slot.compare_exchange_strong(empty, path.c_str())) return;
  }
}

void dropFromRemovalOnEnd(const std::string& path) {
  for (std::atomic<const char*>& slot : newFiles) {
    const char* mine = path.c_str();
    if (slot.compare_exchange_strong(mine, nullptr)) return;
  }
}

void putBackReportsOnEnd() {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
    struct sigaction handler {};
    handler.sa_handler = onEndSignal;
    // The other ending signals wait while one puts the file back.
    sigemptyset(&handler.sa_mask);
    sigaddset(&handler.sa_mask, SIGTERM);
    sigaddset(&handler.sa_mask, SIGINT);
    sigaddset(&handler.sa_mask, SIGHUP);
    handler.sa_flags = SA_RESTART;
    sigaction(signal, &handler, nullptr);
  }
}

}  // namespace sunrise
