// The report file on POSIX systems: a plain file descriptor opened with
// O_APPEND, locked with flock. An flock lock belongs to the open file, so
// it lasts until the descriptor is closed and every report, of this process
// or another, waits for it in turn (on NFS Linux turns it into a lock of
// the whole file on the server).
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "report/append_file.h"

namespace sunrise {

namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

class PosixAppendFile final : public AppendFile {
 public:
  PosixAppendFile(int fd, bool created, std::string path) : fd_(fd), created_(created), path_(std::move(path)) {}
  ~PosixAppendFile() override { ::close(fd_); }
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

  bool stillAtItsPath() const override {
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd_, &opened) != 0 || ::stat(path_.c_str(), &named) != 0) return false;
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

  std::error_code append(std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        return lastError();
      }
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
  }

  std::error_code commit() override {
    if (const std::error_code error = sync()) return error;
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
    return sync();
  }

  std::error_code removeName() override {
    if (::unlink(path_.c_str()) != 0) return lastError();
    return {};
  }

 private:
  std::error_code sync() {
    while (::fsync(fd_) != 0) {
      if (errno == EINTR) continue;
      // A file that cannot be synchronised at all has had its bytes taken
      // by the write calls already.
      if (errno == EINVAL || errno == EROFS) return {};
      return lastError();
    }
    return {};
  }

  int fd_;
  bool created_;
  std::string path_;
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
      fd = ::open(path.c_str(), flags);
      if (fd < 0 && errno == ENOENT) continue;
    }
    if (fd < 0) {
      error = lastError();
      return nullptr;
    }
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

}  // namespace sunrise
