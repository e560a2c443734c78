/*
 * Answers the program's questions to Windows about folders, files, dates and a second instance,
 * and opens files and addresses. An address is written into a shortcut file that a rundll32
 * process opens; the exit code of that process tells whether it failed. The free openAddress waits
 * for that code, while the Win32SystemServices method only starts the process and openingNow is
 * then polled. The class keeps one opening at a time in starter_, starterUntil_ and opening_, so a
 * new one replaces the last.
 */
#include "win32/system_services.h"

#include <windows.h>

#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "win32/unique_handle.h"
#include "win32/wide_text.h"
#include "common/utf8_path.h"
#include "common/data_files.h"
#include "common/default_folder.h"
#include "common/user_locale.h"
#include "window/file_url.h"

namespace sunrise::win32 {
namespace {

std::wstring joined(const std::wstring& folder, std::wstring_view name) {
  std::wstring path = folder;
  // "C:\Work" and "a.txt" give "C:\Work\a.txt"; a folder that ends in a separator gets no second
  // one, and an empty folder gives the name alone.
  if (!path.empty() && path.back() != L'\\' && path.back() != L'/') path += L'\\';
  path += name;
  return path;
}

}  // namespace

std::wstring instanceMutexName() {
  wchar_t user[256] = L"";
  DWORD size = 256;
  if (!GetUserNameW(user, &size)) user[0] = L'\0';
  // The Local prefix keeps the mutex to one logon session. When the user's name cannot be read,
  // the name simply ends after the dot.
  return L"Local\\Sunrise.Form1." + std::wstring(user);
}

bool anotherInstanceRunning() {
  // Held until the process ends.
  static UniqueKernelHandle mutex;
  static bool another = false;
  // The first answer is kept: a second CreateMutexW would find this process's own mutex and report
  // another instance.
  if (mutex) return another;
  mutex.reset(CreateMutexW(nullptr, FALSE, instanceMutexName().c_str()));
  // The last error has to be read at once, before another system call replaces it. If no mutex
  // could be made the answer is false, and the next call tries again.
  another = mutex && GetLastError() == ERROR_ALREADY_EXISTS;
  return another;
}

void activateKeyboardLayout(std::uint32_t layout) {
  wchar_t name[KL_NAMELENGTH];
  // A layout's name is eight hexadecimal digits, here from the low word alone: 0x04190419 gives
  // "00000419".
  std::swprintf(name, KL_NAMELENGTH, L"%08X", static_cast<unsigned>(layout & 0xFFFF));
  HKL loaded = LoadKeyboardLayoutW(name, KLF_ACTIVATE);
  // When loading fails, the number itself is tried as the handle of a layout that is already
  // loaded.
  ActivateKeyboardLayout(loaded != nullptr ? loaded : reinterpret_cast<HKL>(static_cast<UINT_PTR>(layout)), 0);
}

std::string todayText() {
  wchar_t text[128] = L"";
  // The user's short date format, for today; a failure gives an empty text.
  const int length = GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, text, 128, nullptr);
  return length > 0 ? utf8(text) : std::string();
}

std::string timeOfDayText() {
  wchar_t text[128] = L"";
  const int length = GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, nullptr, nullptr, text, 128);
  return length > 0 ? utf8(text) : std::string();
}

std::wstring programDirectory() { return pathFromUtf8(programFolder()).wstring(); }

bool fileExists(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // A folder, or a path whose attributes cannot be read, does not count as a file.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string internetShortcut(std::string_view address) {
  const std::wstring wideAddress = wide(address);
  std::string ansi;
  // An empty text is left out because WideCharToMultiByte treats a length of 0 as an error.
  if (!wideAddress.empty()) {
    const int size = static_cast<int>(wideAddress.size());
    // The first call only measures. Characters the ANSI code page lacks are replaced, which is why
    // shortcutAddress looks for a plain ASCII form beforehand.
    const int length = WideCharToMultiByte(CP_ACP, 0, wideAddress.data(), size, nullptr, 0, nullptr, nullptr);
    ansi.resize(static_cast<std::size_t>(length));
    WideCharToMultiByte(CP_ACP, 0, wideAddress.data(), size, ansi.data(), length, nullptr, nullptr);
  }
  return "[InternetShortcut]\r\nURL=" + ansi + "\r\n";
}

bool writeInternetShortcut(const std::wstring& folder, std::string_view address, std::wstring& path) {
  if (folder.empty()) return false;
  path = joined(folder, L"TEMP.URL");
  // Opened without sharing and over any earlier file of that name. The handle is closed on return,
  // so the process started later can read the file.
  HANDLE opened = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  // CreateFileW reports failure by this value and not by null, so it is checked before an owner
  // takes the handle.
  if (opened == INVALID_HANDLE_VALUE) return false;
  UniqueKernelHandle file(opened);
  const std::string text = internetShortcut(address);
  DWORD written = 0;
  // A write that stored only part of the text counts as failed.
  return WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
         written == text.size();
}

// True for the root itself and for what is below it, compared by ordinal value without regard to
// case. An empty root holds nothing.
bool liesIn(const std::wstring& folder, const std::wstring& root) {
  std::wstring_view base = root;
  while (!base.empty() && (base.back() == L'\\' || base.back() == L'/')) base.remove_suffix(1);
  if (base.empty() || folder.size() < base.size()) return false;
  if (CompareStringOrdinal(folder.data(), static_cast<int>(base.size()), base.data(), static_cast<int>(base.size()),
                           TRUE) != CSTR_EQUAL)
    return false;
  // The next character must be a separator: "C:\Program Files\App" lies in "C:\Program Files", but
  // "C:\Program Files (x86)" only begins with the same letters.
  return folder.size() == base.size() || folder[base.size()] == L'\\' || folder[base.size()] == L'/';
}

namespace {

std::wstring knownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  std::wstring folder;
  if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) folder = path;
  // The buffer has to be freed whether or not the call succeeded; freeing null does nothing.
  CoTaskMemFree(path);
  return folder;
}

// The long form of an existing path, or the path as it is.
std::wstring longPath(const std::wstring& path) {
  // Asked without a buffer, the call returns the length with the ending null; the second call
  // returns it without. A second result that is not smaller means the path changed in between.
  const DWORD length = GetLongPathNameW(path.c_str(), nullptr, 0);
  if (length == 0) return path;
  std::wstring result(length, L'\0');
  const DWORD written = GetLongPathNameW(path.c_str(), result.data(), length);
  if (written == 0 || written >= length) return path;
  result.resize(written);
  return result;
}

}  // namespace

bool underProgramFolders(const std::wstring& folder) {
  // Both sides are brought to the long form, as a folder given as "C:\PROGRA~1\App" would
  // otherwise not match its root.
  const std::wstring program = longPath(folder);
  for (REFKNOWNFOLDERID id : {FOLDERID_ProgramFiles, FOLDERID_ProgramFilesX86}) {
    const std::wstring root = knownFolder(id);
    // A root the system does not give is empty and is skipped.
    if (!root.empty() && liesIn(program, longPath(root))) return true;
  }
  return false;
}

// Converts the text to the ANSI code page and back, and compares. A letter the page lacks returns
// as another character, so the result differs.
bool survivesAnsiCodePage(const std::wstring& text) {
  if (text.empty()) return true;
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return false;
  std::string ansi(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), size, ansi.data(), length, nullptr, nullptr);
  const int back = MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, nullptr, 0);
  std::wstring again(static_cast<std::size_t>(back > 0 ? back : 0), L'\0');
  if (back > 0) MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, again.data(), back);
  return again == text;
}

namespace {

// The short (8.3) form of an existing path; empty when the system gives none.
std::wstring shortPathOf(const std::wstring& path) {
  const DWORD length = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (length == 0) return {};
  std::wstring shortPath(length, L'\0');
  const DWORD written = GetShortPathNameW(path.c_str(), shortPath.data(), length);
  // As in longPath, a second result that is not smaller than the buffer means the path changed
  // between the calls.
  if (written == 0 || written >= length) return {};
  shortPath.resize(written);
  return shortPath;
}

template <typename Text>
bool plainAscii(const Text& text) {
  // Works for char and wchar_t alike: a negative char becomes a very large unsigned value and so
  // fails the test.
  return std::all_of(text.begin(), text.end(), [](auto c) { return static_cast<unsigned>(c) < 0x80u; });
}

}  // namespace

std::wstring ansiSafePath(const std::wstring& path) {
  if (survivesAnsiCodePage(path)) return path;
  const std::wstring shortPath = shortPathOf(path);
  // The short form is tested too, since it may still hold characters the code page lacks. Empty
  // means that neither form will do.
  return !shortPath.empty() && survivesAnsiCodePage(shortPath) ? shortPath : std::wstring();
}

std::string shortcutAddress(std::string_view address) {
  const std::optional<std::string> path = localPath(address);
  // An address that localPath finds no path in, or whose path is plain ASCII, goes into the
  // shortcut unchanged.
  if (!path || plainAscii(*path)) return std::string(address);
  const std::wstring shortPath = shortPathOf(wide(*path));
  // Without a short form in plain ASCII the address is kept as it was.
  if (shortPath.empty() || !plainAscii(shortPath)) return std::string(address);
  return fileUrl(utf8(shortPath));
}

// Tries the folders in order, the program's own, the user's temporary one and the Temp of Windows,
// and returns the path of the first shortcut written that can also be named in the ANSI code page.
// Empty when none worked.
std::wstring writeLinkShortcut(const std::wstring& programFolder, std::string_view address) {
  std::vector<std::wstring> folders;
  // A program installed under the Program Files folders does not get the shortcut written beside
  // it.
  if (!programFolder.empty() && !underProgramFolders(programFolder)) folders.push_back(programFolder);
  wchar_t temporary[MAX_PATH + 1] = L"";
  const DWORD length = GetTempPathW(MAX_PATH + 1, temporary);
  // A length above MAX_PATH is the size the buffer would have needed, not a path, so that folder
  // is left out.
  if (length > 0 && length <= MAX_PATH) folders.emplace_back(temporary, length);
  wchar_t windows[MAX_PATH + 1] = L"";
  const UINT windowsLength = GetSystemWindowsDirectoryW(windows, MAX_PATH + 1);
  if (windowsLength > 0 && windowsLength <= MAX_PATH) folders.push_back(joined(windows, L"Temp"));

  for (const std::wstring& folder : folders) {
    std::wstring path;
    if (!writeInternetShortcut(folder, address, path)) continue;
    const std::wstring named = ansiSafePath(path);
    if (!named.empty()) return named;
    // The file was written but cannot be named in the ANSI code page, so it is removed before the
    // next folder is tried.
    DeleteFileW(path.c_str());
  }
  return {};
}

std::wstring openUrlCommand(const std::wstring& shortcutPath) {
  wchar_t system[MAX_PATH + 1] = L"";
  const UINT length = GetSystemDirectoryW(system, MAX_PATH + 1);
  // The system's own rundll32, never one that lies beside the program.
  const std::wstring rundll32 =
      length > 0 && length <= MAX_PATH ? joined(std::wstring(system, length), L"rundll32.exe") : L"rundll32.exe";
  // The program is quoted because its path may hold spaces. The shortcut comes last and unquoted:
  // rundll32 hands all that follows the function's name over as one string.
  return L"\"" + rundll32 + L"\" shdocvw.dll,OpenURL " + shortcutPath;
}

bool fileAddressesOpen(const std::wstring& path) {
  // Only the presence of the value matters, so no buffer is passed.
  if (RegGetValueW(HKEY_CLASSES_ROOT, L"file", L"URL Protocol", RRF_RT_REG_SZ, nullptr, nullptr, nullptr) !=
      ERROR_SUCCESS)
    return false;
  const wchar_t* extension = PathFindExtensionW(path.c_str());
  // PathFindExtensionW points at the ending null when the name has no extension.
  if (*extension == L'\0') return false;
  // A program's command line, or (an app of the Store's) the object that
  // the shell hands the file to.
  for (const ASSOCSTR what : {ASSOCSTR_COMMAND, ASSOCSTR_DELEGATEEXECUTE}) {
    DWORD size = 0;
    // The flag keeps an unregistered extension from being answered with the system's entry for
    // unknown types.
    const HRESULT found = AssocQueryStringW(ASSOCF_INIT_IGNOREUNKNOWN, what, extension, L"open", nullptr, &size);
    // Without a buffer the call gives S_FALSE and the size with the ending null, so only a size
    // above 1 means a text that is not empty.
    if ((found == S_OK || found == S_FALSE) && size > 1) return true;
  }
  return false;
}

UniqueKernelHandle startOpeningAddress(std::string_view address) {
  // A page that no program would show is not handed over: the window then
  // names its address in a box.
  if (const std::optional<std::string> page = localPath(address); page && !fileAddressesOpen(wide(*page)))
    return {};
  // The shortcut is left in place, since the started process reads it after this function has
  // returned.
  const std::wstring path = writeLinkShortcut(programDirectory(), shortcutAddress(address));
  if (path.empty()) return {};
  std::wstring command = openUrlCommand(path);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
  // constant.
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return {};
  // Only the process handle is kept, for its exit code; closing the thread's handle does not stop
  // the thread.
  CloseHandle(process.hThread);
  return UniqueKernelHandle(process.hProcess);
}

bool openAddress(std::string_view address) {
  const UniqueKernelHandle starter = startOpeningAddress(address);
  // Holds the caller for up to about three seconds while the process still runs.
  return starter && !starterFailedAtOnce(starter.get());
}

bool openFile(std::string_view path) {
  const std::wstring file = wide(path);
  // The shell may start the program through COM, which wants the thread
  // initialised.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  // A value above 32 is the success; at or below, the failure's code
  // (SE_ERR_NOASSOC: no program for the file's kind).
  const auto result =
      reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // Each successful CoInitializeEx needs its CoUninitialize, also when COM was already initialised
  // on the thread; a failed one must not be undone.
  if (SUCCEEDED(com)) CoUninitialize();
  return result > 32;
}

bool starterFailedAtOnce(HANDLE process) {
  // rundll32 hands the address to the browser and ends within a fraction
  // of a second; one that ends with a failure code said it could not. The
  // window's painting goes on meanwhile; its input waits.
  constexpr DWORD kStarterFailureMilliseconds = 3000;
  const ULONGLONG until = GetTickCount64() + kStarterFailureMilliseconds;
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    if (now >= until) return false;
    // Waits only for the time left: a paint message after 1000 ms makes the next wait 2000 ms, so
    // painting cannot stretch the limit.
    const DWORD woken = MsgWaitForMultipleObjects(1, &process, FALSE, static_cast<DWORD>(until - now), QS_PAINT);
    if (woken == WAIT_OBJECT_0) break;
    // Neither the process nor a paint message: the time ran out or the wait failed, and neither is
    // counted as a failed start.
    if (woken != WAIT_OBJECT_0 + 1) return false;
    MSG message{};
    while (PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&message);
  }
  DWORD code = 0;
  return GetExitCodeProcess(process, &code) && code != 0;
}

Opening starterNow(HANDLE process) {
  // A timeout of 0 only looks at the state and does not wait.
  const DWORD state = WaitForSingleObject(process, 0);
  if (state == WAIT_TIMEOUT) return Opening::pending;
  DWORD code = 0;
  if (state == WAIT_OBJECT_0 && GetExitCodeProcess(process, &code) && code != 0) return Opening::failed;
  // Whatever is not shown to be a failure counts as opened, including an exit code that cannot be
  // read.
  return Opening::opened;
}

Opening Win32SystemServices::openAddress(std::string_view address) {
  starter_ = startOpeningAddress(address);
  // rundll32 hands the address to the browser and ends within a fraction
  // of a second; one that ends with a failure code said it could not.
  constexpr ULONGLONG kStarterFailureMilliseconds = 3000;
  starterUntil_ = GetTickCount64() + kStarterFailureMilliseconds;
  // An empty handle means nothing was started, so the answer is final at once and openingNow has
  // nothing to ask.
  opening_ = starter_ ? Opening::pending : Opening::failed;
  return opening_;
}

Opening Win32SystemServices::openFile(std::string_view path) {
  // Drops the process of an earlier address, so that openingNow now answers for this file.
  starter_.reset();
  opening_ = win32::openFile(path) ? Opening::opened : Opening::failed;
  return opening_;
}

Opening Win32SystemServices::openingNow() {
  // A final answer is repeated until the next opening; only a pending one is looked up again.
  if (opening_ != Opening::pending) return opening_;
  opening_ = starterNow(starter_.get());
  // One that still runs after its moment is left to run on.
  if (opening_ == Opening::pending && GetTickCount64() >= starterUntil_) opening_ = Opening::opened;
  // The process is no longer needed once the answer is final.
  if (opening_ != Opening::pending) starter_.reset();
  return opening_;
}

void endProgram() {
  // ExitProcess runs no destructors of objects still on the stack, so buffered output is written
  // out first.
  std::fflush(nullptr);
  ExitProcess(0);
}

LocalClock Win32SystemServices::localClock() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  // The time is given as minutes since midnight: 18:45 is 18 * 60 + 45 = 1125.
  return {now.wYear, now.wMonth, now.wDay, now.wHour * 60 + now.wMinute};
}

std::string Win32SystemServices::decimalSeparator() { return userDecimalSeparator(); }
std::string Win32SystemServices::reportFolder() { return defaultReportFolder(); }
// The namespace picks the free function of the same name, whose wide path is turned into UTF-8
// here.
std::string Win32SystemServices::programDirectory() { return utf8(win32::programDirectory()); }
bool Win32SystemServices::fileExists(std::string_view path) { return win32::fileExists(wide(path)); }

}  // namespace sunrise::win32
