// The report file on Windows: a handle opened by the file's UTF-16 name,
// locked over its whole range with LockFileEx. The lock belongs to the
// handle, so it lasts until the handle is closed, and every report, of this
// process or another, waits for it in turn. The handle shares reading,
// writing and deleting, so that a waiting report can open the file and a
// failed first report can remove it while it still holds it. The journal
// beside it is written and removed only under that lock, each step brought
// to the disk with FlushFileBuffers (NTFS keeps its folder entries in its
// own log, so there is no folder to flush).
//
// The console's Ctrl+C, Ctrl+Break and close events come on a thread of
// their own: every change of the file is made inside one critical section,
// which the handler takes before it puts the file back and ends the
// program, so that no write follows it.
#include <windows.h>

#include <string>

#include "common/file_error_reason.h"
#include "common/utf8_path.h"
#include "report/append_file.h"

namespace sunrise {

namespace {

// The system's own code: the table of reasons knows Windows' codes.
std::error_code errorOf(DWORD code) { return {static_cast<int>(code), std::system_category()}; }

std::error_code lastError() { return errorOf(GetLastError()); }

// True when the name itself is a reparse point that stands for another
// place (a symbolic link, a junction), not one that only keeps the file's
// data elsewhere (a file of a cloud drive, a deduplicated one).
bool linkAt(const std::wstring& name) {
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return false;
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(name.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  // dwReserved0 holds the reparse tag of a reparse point.
  return (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && IsReparseTagNameSurrogate(found.dwReserved0);
}

// What the console's events put back, and the section that every change of
// a report file is made in.
struct Rollback {
  Rollback() { InitializeCriticalSection(&section); }
  CRITICAL_SECTION section;
  bool armed = false;
  HANDLE file = INVALID_HANDLE_VALUE;
  LARGE_INTEGER length{};
  bool removeWhenEmpty = false;
  const wchar_t* path = nullptr;
  const wchar_t* journal = nullptr;
  // The new files being written beside their names (removeOnEnd).
  std::wstring newFiles[4];
};
Rollback& rollback() {
  static Rollback state;
  return state;
}

class Changing {
 public:
  Changing() { EnterCriticalSection(&rollback().section); }
  ~Changing() { LeaveCriticalSection(&rollback().section); }
  Changing(const Changing&) = delete;
  Changing& operator=(const Changing&) = delete;
};

BOOL WINAPI onConsoleEnd(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      break;
    default:
      return FALSE;
  }
  // Held until the program has ended: the report writes nothing more.
  EnterCriticalSection(&rollback().section);
  Rollback& state = rollback();
  if (state.armed) {
    if (state.removeWhenEmpty && state.length.QuadPart == 0) {
      DeleteFileW(state.path);
    } else if (SetFilePointerEx(state.file, state.length, nullptr, FILE_BEGIN)) {
      SetEndOfFile(state.file);
    }
    FlushFileBuffers(state.file);
    DeleteFileW(state.journal);
  }
  // One still open shares no deleting and stays, for the removal of
  // leftovers.
  for (const std::wstring& path : state.newFiles)
    if (!path.empty()) DeleteFileW(path.c_str());
  // The status the console's own handler ends a program with.
  ExitProcess(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
}

class WindowsAppendFile final : public AppendFile {
 public:
  WindowsAppendFile(HANDLE file, bool created, std::wstring path)
      : file_(file), created_(created), path_(std::move(path)), journal_(path_ + L"-journal") {}
  ~WindowsAppendFile() override {
    disarmRollback();
    closeJournal();
    CloseHandle(file_);
  }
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

  bool stillAtItsPath(std::error_code& error) const override {
    const HANDLE named = CreateFileW(path_.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (named == INVALID_HANDLE_VALUE) {
      // Removed, or about to be (a file whose removal is pending refuses
      // every open); anything else cannot tell.
      const DWORD code = GetLastError();
      if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND && code != ERROR_ACCESS_DENIED &&
          code != ERROR_DELETE_PENDING)
        error = errorOf(code);
      return false;
    }
    BY_HANDLE_FILE_INFORMATION mine{};
    BY_HANDLE_FILE_INFORMATION theirs{};
    bool same = false;
    if (GetFileInformationByHandle(file_, &mine) && GetFileInformationByHandle(named, &theirs))
      same = mine.dwVolumeSerialNumber == theirs.dwVolumeSerialNumber && mine.nFileIndexHigh == theirs.nFileIndexHigh &&
             mine.nFileIndexLow == theirs.nFileIndexLow;
    else
      error = lastError();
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
    const Changing changing;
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
    const Changing changing;
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(length);
    if (!SetFilePointerEx(file_, at, nullptr, FILE_BEGIN) || !SetEndOfFile(file_)) return lastError();
    return commit();
  }

  std::error_code removeName() override {
    const Changing changing;
    if (!DeleteFileW(path_.c_str())) return lastError();
    return {};
  }

  std::error_code writeJournal(std::string_view record) override {
    const Changing changing;
    closeJournal();
    // Shared for deleting only, so that the console's events can remove a
    // journal still open here: it goes when the program's handles close.
    const HANDLE journal = CreateFileW(journal_.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (journal == INVALID_HANDLE_VALUE) return lastError();
    std::error_code error;
    DWORD written = 0;
    if (!WriteFile(journal, record.data(), static_cast<DWORD>(record.size()), &written, nullptr))
      error = lastError();
    else if (written != record.size())
      error = std::make_error_code(std::errc::io_error);
    if (error) {
      CloseHandle(journal);
      return error;
    }
    journalFile_ = journal;
    return {};
  }

  std::error_code syncJournal() override {
    const Changing changing;
    if (journalFile_ == INVALID_HANDLE_VALUE) return std::make_error_code(std::errc::bad_file_descriptor);
    std::error_code error;
    if (!FlushFileBuffers(journalFile_)) error = lastError();
    closeJournal();
    return error;
  }

  bool readJournal(std::string& record, std::error_code& error) const override {
    record.clear();
    const HANDLE journal = CreateFileW(journal_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (journal == INVALID_HANDLE_VALUE) {
      const DWORD code = GetLastError();
      if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND) error = errorOf(code);
      return false;
    }
    // A journal is a few dozen bytes; anything longer is no journal of
    // ours and is read no further.
    char buffer[4096];
    DWORD got = 0;
    if (ReadFile(journal, buffer, sizeof buffer, &got, nullptr))
      record.assign(buffer, got);
    else
      error = lastError();
    CloseHandle(journal);
    return !error;
  }

  std::error_code removeJournal() override {
    const Changing changing;
    if (DeleteFileW(journal_.c_str())) return {};
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND) return {};
    return errorOf(code);
  }

  void armRollback(std::uint64_t length, bool removeWhenEmpty) override {
    const Changing changing;
    Rollback& state = rollback();
    state.file = file_;
    state.length.QuadPart = static_cast<LONGLONG>(length);
    state.removeWhenEmpty = removeWhenEmpty;
    state.path = path_.c_str();
    state.journal = journal_.c_str();
    state.armed = true;
    armed_ = true;
  }

  void disarmRollback() override {
    if (!armed_) return;
    const Changing changing;
    rollback().armed = false;
    armed_ = false;
  }

  // Each removal is in NTFS's log already.
  void syncFolderLater() override {}

 private:
  void closeJournal() {
    if (journalFile_ != INVALID_HANDLE_VALUE) CloseHandle(journalFile_);
    journalFile_ = INVALID_HANDLE_VALUE;
  }

  HANDLE file_;
  HANDLE journalFile_ = INVALID_HANDLE_VALUE;  // the journal between writeJournal and syncJournal
  bool created_;
  std::wstring path_;
  std::wstring journal_;
  bool armed_ = false;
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
      // A link at the name is not written through into the file it names.
      if (linkAt(name)) {
        error = fileFaultError(FileFault::LinkAtName);
        return nullptr;
      }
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
      // A file this open made goes again (its handle shares deleting).
      if (created && GetFileType(file) == FILE_TYPE_DISK && !folder) DeleteFileW(name.c_str());
      CloseHandle(file);
      error = std::make_error_code(folder ? std::errc::is_a_directory : std::errc::invalid_argument);
      return nullptr;
    }
    return std::make_unique<WindowsAppendFile>(file, created, name);
  }
  error = std::make_error_code(std::errc::no_such_file_or_directory);
  return nullptr;
}

bool linkAtName(const std::string& path) { return linkAt(pathFromUtf8(path).wstring()); }

std::error_code syncFolder(const std::string&) { return {}; }

void removeOnEnd(const std::string& path) {
  const std::wstring name = pathFromUtf8(path).wstring();
  const Changing changing;
  for (std::wstring& slot : rollback().newFiles) {
    if (!slot.empty()) continue;
    slot = name;
    return;
  }
}

void dropFromRemovalOnEnd(const std::string& path) {
  const std::wstring name = pathFromUtf8(path).wstring();
  const Changing changing;
  for (std::wstring& slot : rollback().newFiles) {
    if (slot != name) continue;
    slot.clear();
    return;
  }
}

void putBackReportsOnEnd() {
  rollback();  // the section is made before any event can come
  SetConsoleCtrlHandler(onConsoleEnd, TRUE);
}

}  // namespace sunrise
