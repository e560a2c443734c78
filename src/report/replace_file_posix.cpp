// Replacing a file on POSIX systems: a new file beside it with a name of
// its own, fsync, rename over the old name (which may be open, and locked
// by this program), fsync of the folder.
#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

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
  std::random_device random;
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = path + ".new-" + std::to_string(random() % 1000000);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0 && errno != EEXIST) return lastError();
  }
  if (fd < 0) return std::make_error_code(std::errc::file_exists);

  std::error_code error = writeAll(fd, bytes);
  if (!error) error = syncFile(fd);
  if (::close(fd) != 0 && !error && errno != EINTR) error = lastError();
  if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) error = lastError();
  if (error) {
    ::unlink(temporary.c_str());
    return error;
  }
  // The rename itself is on the device once the folder is.
  const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    error = syncFile(folder);
    ::close(folder);
  }
  held.reset();
  return error;
}

}  // namespace sunrise
