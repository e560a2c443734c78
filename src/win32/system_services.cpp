#include "win32/system_services.h"

#include <windows.h>

#include <cstdio>
#include <vector>

#include "win32/unique_handle.h"
#include "win32/wide_text.h"

namespace sunrise::win32 {
namespace {

std::wstring joined(const std::wstring& folder, std::wstring_view name) {
  std::wstring path = folder;
  if (!path.empty() && path.back() != L'\\' && path.back() != L'/') path += L'\\';
  path += name;
  return path;
}

}  // namespace

std::wstring instanceMutexName() {
  wchar_t user[256] = L"";
  DWORD size = 256;
  if (!GetUserNameW(user, &size)) user[0] = L'\0';
  return L"Local\\Sunrise.Form1." + std::wstring(user);
}

bool anotherInstanceRunning() {
  // Held until the process ends.
  static UniqueKernelHandle mutex;
  static bool another = false;
  if (mutex) return another;
  mutex.reset(CreateMutexW(nullptr, FALSE, instanceMutexName().c_str()));
  another = mutex && GetLastError() == ERROR_ALREADY_EXISTS;
  return another;
}

void activateKeyboardLayout(std::uint32_t layout) {
  wchar_t name[KL_NAMELENGTH];
  std::swprintf(name, KL_NAMELENGTH, L"%08X", static_cast<unsigned>(layout & 0xFFFF));
  HKL loaded = LoadKeyboardLayoutW(name, KLF_ACTIVATE);
  ActivateKeyboardLayout(loaded != nullptr ? loaded : reinterpret_cast<HKL>(static_cast<UINT_PTR>(layout)), 0);
}

std::string todayText() {
  wchar_t text[128] = L"";
  const int length = GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, text, 128, nullptr);
  return length > 0 ? utf8(text) : std::string();
}

std::string timeOfDayText() {
  wchar_t text[128] = L"";
  const int length = GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, nullptr, nullptr, text, 128);
  return length > 0 ? utf8(text) : std::string();
}

std::wstring programDirectory() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) break;
    path.resize(path.size() * 2);
  }
  std::wstring folder(path.data());
  const std::size_t slash = folder.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return {};
  folder.resize(slash);
  if (folder.size() == 2 && folder[1] == L':') folder += L'\\';
  return folder;
}

std::string internetShortcut(std::string_view address) {
  const std::wstring wideAddress = wide(address);
  std::string ansi;
  if (!wideAddress.empty()) {
    const int size = static_cast<int>(wideAddress.size());
    const int length = WideCharToMultiByte(CP_ACP, 0, wideAddress.data(), size, nullptr, 0, nullptr, nullptr);
    ansi.resize(static_cast<std::size_t>(length));
    WideCharToMultiByte(CP_ACP, 0, wideAddress.data(), size, ansi.data(), length, nullptr, nullptr);
  }
  return "[InternetShortcut]\r\nURL=" + ansi + "\r\n";
}

bool writeInternetShortcut(const std::wstring& folder, std::string_view address, std::wstring& path) {
  if (folder.empty()) return false;
  path = joined(folder, L"TEMP.URL");
  HANDLE opened = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return false;
  UniqueKernelHandle file(opened);
  const std::string text = internetShortcut(address);
  DWORD written = 0;
  return WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
         written == text.size();
}

std::wstring writeLinkShortcut(const std::wstring& programFolder, std::string_view address) {
  std::wstring path;
  if (writeInternetShortcut(programFolder, address, path)) return path;
  wchar_t temporary[MAX_PATH + 1] = L"";
  const DWORD length = GetTempPathW(MAX_PATH + 1, temporary);
  if (length > 0 && writeInternetShortcut(std::wstring(temporary, length), address, path)) return path;
  return {};
}

bool openAddress(std::string_view address) {
  const std::wstring path = writeLinkShortcut(programDirectory(), address);
  if (path.empty()) return false;
  std::wstring command = L"rundll32.exe shdocvw.dll,OpenURL " + path;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  CloseHandle(process.hThread);
  UniqueKernelHandle starter(process.hProcess);
  return !starterFailedAtOnce(starter.get());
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
    const DWORD woken = MsgWaitForMultipleObjects(1, &process, FALSE, static_cast<DWORD>(until - now), QS_PAINT);
    if (woken == WAIT_OBJECT_0) break;
    if (woken != WAIT_OBJECT_0 + 1) return false;
    MSG message{};
    while (PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&message);
  }
  DWORD code = 0;
  return GetExitCodeProcess(process, &code) && code != 0;
}

void endProgram() {
  std::fflush(nullptr);
  ExitProcess(0);
}

}  // namespace sunrise::win32
