// The report file on Windows: a handle opened by the file's UTF-16 name,
// locked over its whole range with LockFileEx. The lock belongs to the
// handle, so it lasts until the handle is closed, and every report, of this
// process or another, waits for it in turn. The handle shares reading,
// writing and deleting, so that a waiting report can open the file and a
// failed first report can remove it while it still holds it.
#include <windows.h>

#include "common/utf8_path.h"
#include "report/append_file.h"

namespace sunrise {

namespace {

// The system's error as the report's messages know it.
std::error_code errorOf(DWORD code) {
  switch (code) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return std::make_error_code(std::errc::permission_denied);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_WRITE_PROTECT: return std::make_error_code(std::errc::read_only_file_system);
    case ERROR_NOT_READY:
    case ERROR_DEV_NOT_EXIST: return std::make_error_code(std::errc::no_such_device);
    case ERROR_FILENAME_EXCED_RANGE: return std::make_error_code(std::errc::filename_too_long);
    case ERROR_DIRECTORY: return std::make_error_code(std::errc::not_a_directory);
    default: return {static_cast<int>(code), std::system_category()};
  }
}

std::error_code lastError() { return errorOf(GetLastError()); }

class WindowsAppendFile final : public AppendFile {
 public:
  WindowsAppendFile(HANDLE file, bool created, std::wstring path)
      : file_(file), created_(created), path_(std::move(path)) {}
  ~WindowsAppendFile() override { CloseHandle(file_); }
  WindowsAppendFile(const WindowsAppendFile&) = delete;
  WindowsAppendFile& operator=(const WindowsAppendFile&) = delete;

  bool created() const override { return created_; }

  LockAttempt tryLock(std::error_code& error) override {
    OVERLAPPED whole{};
    if (LockFileEx(file_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole))
      return LockAttempt::Taken;
    const DWORD code = GetLastError();
    if (code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING) return LockAttempt::Busy;
    error = code == ERROR_NOT_SUPPORTED || code == ERROR_INVALID_FUNCTION
                ? std::make_error_code(std::errc::no_lock_available)
                : errorOf(code);
    return LockAttempt::Failed;
  }

  bool stillAtItsPath() const override {
    const HANDLE named = CreateFileW(path_.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (named == INVALID_HANDLE_VALUE) return false;  // removed, or about to be
    BY_HANDLE_FILE_INFORMATION mine{};
    BY_HANDLE_FILE_INFORMATION theirs{};
    const bool same = GetFileInformationByHandle(file_, &mine) && GetFileInformationByHandle(named, &theirs) &&
                      mine.dwVolumeSerialNumber == theirs.dwVolumeSerialNumber &&
                      mine.nFileIndexHigh == theirs.nFileIndexHigh && mine.nFileIndexLow == theirs.nFileIndexLow;
    CloseHandle(named);
    return same;
  }

  std::uint64_t length(std::error_code& error) const override {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file_, &size)) {
      error = lastError();
      return 0;
    }
    return static_cast<std::uint64_t>(size.QuadPart);
  }

  std::error_code append(std::string_view bytes) override {
    if (!SetFilePointerEx(file_, LARGE_INTEGER{}, nullptr, FILE_END)) return lastError();
    while (!bytes.empty()) {
      const DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
      DWORD written = 0;
      if (!WriteFile(file_, bytes.data(), chunk, &written, nullptr)) return lastError();
      if (written == 0) return std::make_error_code(std::errc::io_error);
      bytes.remove_prefix(written);
    }
    return {};
  }

  std::error_code commit() override {
    if (!FlushFileBuffers(file_)) return lastError();
    return {};
  }

  std::error_code cutBack(std::uint64_t length) override {
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(length);
    if (!SetFilePointerEx(file_, at, nullptr, FILE_BEGIN) || !SetEndOfFile(file_)) return lastError();
    return commit();
  }

  std::error_code removeName() override {
    if (!DeleteFileW(path_.c_str())) return lastError();
    return {};
  }

 private:
  HANDLE file_;
  bool created_;
  std::wstring path_;
};

}  // namespace

std::unique_ptr<AppendFile> openAppendFile(const std::string& path, std::error_code& error) {
  error.clear();
  const std::wstring name = pathFromUtf8(path).wstring();
  const DWORD access = GENERIC_READ | GENERIC_WRITE;
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  // CREATE_NEW tells whether this open made the file; a file removed
  // between the two opens is made afresh.
  for (int attempt = 0; attempt < 100; ++attempt) {
    bool created = true;
    HANDLE file = CreateFileW(name.c_str(), access, share, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS) {
      created = false;
      file = CreateFileW(name.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND) continue;
    }
    if (file == INVALID_HANDLE_VALUE) {
      const DWORD code = GetLastError();
      // A folder of that name refuses the access: say what stands there.
      const DWORD attributes = GetFileAttributesW(name.c_str());
      const bool folder = code == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
                          (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      error = folder ? std::make_error_code(std::errc::is_a_directory) : errorOf(code);
      return nullptr;
    }
    // Only a plain file on a disk takes a report (a folder or a device of
    // that name does not).
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      const bool folder = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      CloseHandle(file);
      error = std::make_error_code(folder ? std::errc::is_a_directory : std::errc::invalid_argument);
      return nullptr;
    }
    return std::make_unique<WindowsAppendFile>(file, created, name);
  }
  error = std::make_error_code(std::errc::no_such_file_or_directory);
  return nullptr;
}

}  // namespace sunrise
