// Reaches the window of an installed sunrise.exe from outside, for the
// installer test: it runs in the same Wine prefix and display as the
// program that a shortcut started, and prints what it found.
//   installed_window wait           waits for the main window; prints the
//                                   full path of the program that shows it
//   installed_window click CONTROL  clicks the control of that name (Label20)
//   installed_window close          closes the main window and waits for
//                                   its program to end
// Exits 0 when done, 1 when the window or the control is not there in time.
#include <windows.h>

#include <cstdio>
#include <string>

#include "win32/control_ids.h"

namespace {

constexpr const wchar_t* kMainTitle = L"Мореходные таблицы \"Фальмар - 2008\"";
constexpr DWORD kWaitMs = 60000;

// UTF-8 on standard output, whatever the console's code page.
void say(const std::wstring& text) {
  std::wstring line = text + L"\n";
  const int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), nullptr, 0,
                                       nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), bytes.data(), size, nullptr,
                      nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

std::wstring titleOf(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

HWND mainWindow() {
  HWND found = nullptr;
  EnumWindows(
      [](HWND window, LPARAM parameter) -> BOOL {
        if (!IsWindowVisible(window) || titleOf(window) != kMainTitle) return TRUE;
        *reinterpret_cast<HWND*>(parameter) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

HWND waitForMainWindow() {
  for (DWORD waited = 0; waited < kWaitMs; waited += 100) {
    if (HWND window = mainWindow()) return window;
    Sleep(100);
  }
  std::wstring shown;
  EnumWindows(
      [](HWND window, LPARAM parameter) -> BOOL {
        if (IsWindowVisible(window)) *reinterpret_cast<std::wstring*>(parameter) += L" \"" + titleOf(window) + L"\"";
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&shown));
  say(L"no main window within 60 s; visible windows:" + (shown.empty() ? std::wstring(L" none") : shown));
  return nullptr;
}

std::wstring programOf(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
  if (handle == nullptr) return L"?";
  wchar_t path[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  if (!QueryFullProcessImageNameW(handle, 0, path, &size)) path[0] = L'\0';
  CloseHandle(handle);
  return path;
}

std::string narrow(const wchar_t* text) {
  std::string out;
  for (; *text != L'\0'; ++text) out += static_cast<char>(*text < 128 ? *text : '?');
  return out;
}

int click(HWND main, const wchar_t* control) {
  const int id = sunrise::win32::controlId(narrow(control));
  HWND target = id != 0 ? GetDlgItem(main, id) : nullptr;
  if (target == nullptr) {
    say(L"the main window has no control " + std::wstring(control));
    return 1;
  }
  RECT area{};
  GetClientRect(target, &area);
  const LPARAM middle = MAKELPARAM(area.right / 2, area.bottom / 2);
  PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, middle);
  PostMessageW(target, WM_LBUTTONUP, 0, middle);
  say(L"clicked " + std::wstring(control));
  return 0;
}

int close(HWND main) {
  DWORD process = 0;
  GetWindowThreadProcessId(main, &process);
  HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, process);
  PostMessageW(main, WM_CLOSE, 0, 0);
  const bool ended = handle != nullptr && WaitForSingleObject(handle, 30000) == WAIT_OBJECT_0;
  if (handle != nullptr) CloseHandle(handle);
  say(ended ? L"the program ended" : L"the program did not end within 30 s of closing its window");
  return ended ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring command = argc > 1 ? argv[1] : L"";
  if (command != L"wait" && command != L"close" && !(command == L"click" && argc > 2)) {
    say(L"usage: installed_window wait | click CONTROL | close");
    return 2;
  }
  HWND main = waitForMainWindow();
  if (main == nullptr) return 1;
  if (command == L"wait") {
    say(L"main window of " + programOf(main));
    return 0;
  }
  return command == L"click" ? click(main, argv[2]) : close(main);
}
