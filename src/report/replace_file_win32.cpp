// Replacing a file on Windows: a new file beside it, written through to
// the disk, moved over the old name with MoveFileExW (replacing, written
// through) once the old one is no longer open.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>

#include "common/utf8_path.h"
#include "report/append_file.h"
#include "report/chart_file.h"

namespace sunrise {

namespace {

// The system's error as the file messages know it.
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

}  // namespace

std::error_code replaceFile(const std::string& path, std::string_view bytes, std::unique_ptr<AppendFile> held) {
  const std::wstring name = pathFromUtf8(path).wstring();
  static std::atomic<std::uint64_t> serial{0};
  std::string temporaryPath;
  std::wstring temporary;
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
    temporaryPath = newChartFilePath(path, thisProcess(), ++serial);
    temporary = pathFromUtf8(temporaryPath).wstring();
    // Named for removal before it exists. Its handle shares no deleting,
    // so that nobody removes it while it is written.
    removeOnEnd(temporaryPath);
    file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) break;
    const DWORD code = GetLastError();
    dropFromRemovalOnEnd(temporaryPath);
    if (code != ERROR_FILE_EXISTS) return errorOf(code);
  }
  if (file == INVALID_HANDLE_VALUE) return std::make_error_code(std::errc::file_exists);

  std::error_code error;
  while (!bytes.empty() && !error) {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), piece, &written, nullptr)) {
      error = lastError();
    } else {
      bytes.remove_prefix(written);
    }
  }
  if (!error && !FlushFileBuffers(file)) error = lastError();
  CloseHandle(file);
  // A file still open anywhere, this program's lock included, cannot be
  // replaced: the lock goes now, and a program that has the old file open
  // a moment longer (the next writer taking its turn, a reader) is waited
  // for, up to five seconds.
  held.reset();
  for (int attempt = 0; !error; ++attempt) {
    if (MoveFileExW(temporary.c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) break;
    const DWORD code = GetLastError();
    if ((code != ERROR_ACCESS_DENIED && code != ERROR_SHARING_VIOLATION) || attempt == 100) {
      error = errorOf(code);
      break;
    }
    Sleep(50);
  }
  if (error) DeleteFileW(temporary.c_str());
  dropFromRemovalOnEnd(temporaryPath);
  return error;
}

std::uint64_t thisProcess() { return GetCurrentProcessId(); }

bool processGone(std::uint64_t process) {
  if (process == 0 || process > MAXDWORD) return false;
  const HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(process));
  // No such process; one that may not be looked at runs all the same.
  if (handle == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
  DWORD status = 0;
  const bool ended = GetExitCodeProcess(handle, &status) && status != STILL_ACTIVE;
  CloseHandle(handle);
  return ended;
}

bool removeUnlessHeld(const std::string& path) {
  // A file still open for writing shares no deleting: the removal fails.
  return DeleteFileW(pathFromUtf8(path).wstring().c_str()) != 0;
}

}  // namespace sunrise
