// Reaches the window of an installed sunrise.exe from outside, for the
// installer test: it runs in the same Wine prefix and display as the
// program that a shortcut started, and prints what it found.
//   installed_window wait           waits for the main window; prints the
//                                   full path of the program that shows it
//   installed_window click CONTROL  clicks the control of that name (Label20)
//   installed_window close          closes the main window and waits for
//                                   its program to end
//   installed_window type CONTROL=TEXT...
//                                   sets the texts of the fields, as typed
//   installed_window menu ROW       chooses the program's item ROW (0 the
//                                   first) of the window's system menu
//   installed_window box [MS]       waits MS milliseconds (60000 unless
//                                   given) for the program's message box,
//                                   prints its text and presses OK
//   installed_window find ID [MS]   waits MS milliseconds (60000 unless
//                                   given) for a window of another program
//                                   (the uninstaller's) with an enabled
//                                   button of that ID, and prints its title
//                                   and texts
//   installed_window press ID [MS]  the same, and presses the button
//   installed_window record FILE ARGUMENT
//                                   appends ARGUMENT and a line feed to
//                                   FILE in UTF-8: a program to register
//                                   for a kind of file, that tells what it
//                                   was given
// Exits 0 when done, 1 when the window, the control or the box is not
// there in time.
#include <windows.h>

#include <cstdio>
#include <string>

#include "win32/control_ids.h"

namespace {

constexpr const wchar_t* kMainTitle = L"Мореходные таблицы \"Фальмар - 2008\"";
constexpr const wchar_t* kBoxTitle = L"МТ \"Фальмар-2008\"";
constexpr DWORD kWaitMs = 60000;

std::string utf8(const std::wstring& line) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), nullptr, 0,
                                       nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), bytes.data(), size, nullptr,
                      nullptr);
  return bytes;
}

// UTF-8 on standard output, whatever the console's code page.
void say(const std::wstring& text) {
  const std::string bytes = utf8(text + L"\n");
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

int type(HWND main, int count, wchar_t** typed) {
  for (int i = 0; i < count; ++i) {
    const std::wstring item = typed[i];
    const std::size_t equals = item.find(L'=');
    const int id = equals != std::wstring::npos ? sunrise::win32::controlId(narrow(item.substr(0, equals).c_str())) : 0;
    HWND field = id != 0 ? GetDlgItem(main, id) : nullptr;
    DWORD_PTR result = 0;
    const std::wstring text = equals != std::wstring::npos ? item.substr(equals + 1) : L"";
    if (field == nullptr || !SendMessageTimeoutW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                                                 SMTO_ABORTIFHUNG, 10000, &result)) {
      say(L"the main window has no field " + item);
      return 1;
    }
  }
  say(L"typed " + std::to_wstring(count) + L" fields");
  return 0;
}

int menu(HWND main, const wchar_t* row) {
  const unsigned id = sunrise::win32::menuCommandId(static_cast<std::size_t>(_wtoi(row)));
  PostMessageW(main, WM_SYSCOMMAND, id, 0);
  say(L"chose the menu's item " + std::wstring(row));
  return 0;
}

// The program's message box: a visible window of its process with the
// boxes' title.
HWND boxOf(DWORD process) {
  struct Search {
    DWORD process;
    HWND found;
  } search{process, nullptr};
  EnumWindows(
      [](HWND window, LPARAM parameter) -> BOOL {
        auto* s = reinterpret_cast<Search*>(parameter);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != s->process || !IsWindowVisible(window) || titleOf(window) != kBoxTitle) return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

int box(HWND main, DWORD limitMs) {
  DWORD process = 0;
  GetWindowThreadProcessId(main, &process);
  for (DWORD waited = 0;; waited += 100) {
    if (HWND found = boxOf(process)) {
      std::wstring text;
      for (HWND child = GetWindow(found, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t part[2048] = {};
        GetClassNameW(child, part, 2048);
        if (std::wstring(part) != L"Static") continue;
        GetWindowTextW(child, part, 2048);
        if (part[0] != L'\0') text += (text.empty() ? L"" : L"\n") + std::wstring(part);
      }
      say(L"box: " + text);
      PostMessageW(found, WM_COMMAND, IDOK, 0);
      return 0;
    }
    if (waited >= limitMs) break;
    Sleep(100);
  }
  say(L"no box within " + std::to_wstring(limitMs) + L" ms");
  return 1;
}

// The static texts of a window, one a line.
std::wstring textsOf(HWND window) {
  std::wstring text;
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t part[2048] = {};
    GetClassNameW(child, part, 2048);
    if (std::wstring(part) != L"Static" || !IsWindowVisible(child)) continue;
    GetWindowTextW(child, part, 2048);
    if (part[0] != L'\0') text += (text.empty() ? L"" : L"\n") + std::wstring(part);
  }
  return text;
}

// A visible top-level window, not the main window, with a visible enabled
// button of the ID.
HWND buttonOf(int id) {
  struct Search {
    int id;
    HWND button;
  } search{id, nullptr};
  EnumWindows(
      [](HWND window, LPARAM parameter) -> BOOL {
        auto* s = reinterpret_cast<Search*>(parameter);
        if (!IsWindowVisible(window) || titleOf(window) == kMainTitle) return TRUE;
        HWND button = GetDlgItem(window, s->id);
        if (button == nullptr || !IsWindowVisible(button) || !IsWindowEnabled(button)) return TRUE;
        s->button = button;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.button;
}

int button(const wchar_t* id, DWORD limitMs, bool press) {
  for (DWORD waited = 0;; waited += 100) {
    if (HWND found = buttonOf(_wtoi(id))) {
      HWND window = GetParent(found);
      say(L"window \"" + titleOf(window) + L"\": " + textsOf(window));
      if (press) {
        DWORD_PTR result = 0;
        SendMessageTimeoutW(found, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
        say(L"pressed " + titleOf(found));
      }
      return 0;
    }
    if (waited >= limitMs) break;
    Sleep(100);
  }
  say(L"no window with a button " + std::wstring(id) + L" within " + std::to_wstring(limitMs) + L" ms");
  return 1;
}

int record(const wchar_t* file, const wchar_t* argument) {
  std::FILE* out = _wfopen(file, L"ab");
  if (out == nullptr) return 1;
  const std::string bytes = utf8(std::wstring(argument) + L"\n");
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  return std::fclose(out) == 0 ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring command = argc > 1 ? argv[1] : L"";
  if (command == L"record" && argc == 4) return record(argv[2], argv[3]);
  if ((command == L"find" || command == L"press") && argc > 2)
    return button(argv[2], argc > 3 ? static_cast<DWORD>(_wtoi(argv[3])) : kWaitMs, command == L"press");
  if (command != L"wait" && command != L"close" && command != L"box" && !(command == L"click" && argc > 2) &&
      !(command == L"type" && argc > 2) && !(command == L"menu" && argc > 2)) {
    say(L"usage: installed_window wait | click CONTROL | close | type CONTROL=TEXT... | menu ROW | box [MS] | "
        L"find ID [MS] | press ID [MS] | record FILE ARGUMENT");
    return 2;
  }
  HWND main = waitForMainWindow();
  if (main == nullptr) return 1;
  if (command == L"wait") {
    say(L"main window of " + programOf(main));
    return 0;
  }
  if (command == L"type") return type(main, argc - 2, argv + 2);
  if (command == L"menu") return menu(main, argv[2]);
  if (command == L"box") return box(main, argc > 2 ? static_cast<DWORD>(_wtoi(argv[2])) : kWaitMs);
  return command == L"click" ? click(main, argv[2]) : close(main);
}
