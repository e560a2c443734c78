// The Windows window from outside, as a user would drive it: starts
// sunrise.exe, finds its main window by its title, finds every control by
// its ID, types the worked example (1 January 2024 at 55°45′ N 37°37′ E,
// zone 3), presses "Вычислить", reads the result labels back and compares
// them with the expected texts; starts sunrise.exe a second time and expects
// its refusal box, presses OK and expects that process to end while the first
// runs on; reads the pixels of the painted caption against its gradient.
//
//   window_test.exe SUNRISE_EXE REPORT_FILE
//   window_test.exe --show SUNRISE_EXE REPORT_FILE STOP_FILE   (for a picture)
//
// Everything it finds goes to standard output and, in UTF-8, to REPORT_FILE
// (started through Wine's desktop program, explorer, it does not pass its
// exit status on); the file's last line is "status N", N being the status:
// 0 when every check passed, 1 when one failed, 77 when the main window has
// no controls at all yet (the checks of the controls are then skipped; what
// was found is still told). Every wait has a time limit, and a message box
// that opens where none is expected is read, told and closed, so the test
// never hangs on one.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "win32/control_ids.h"

namespace {

using sunrise::win32::controlId;

// The program shows its texts in English when its remembered settings say
// so (HKEY_CURRENT_USER\Software\Voskhod, "language" = "en"); the test
// reads them as it starts and expects the texts of that language.
bool english = false;

bool rememberedEnglish() {
  wchar_t value[8] = L"";
  DWORD bytes = sizeof value;
  return RegGetValueW(HKEY_CURRENT_USER, L"Software\\Voskhod", L"language", RRF_RT_REG_SZ, nullptr, value, &bytes) ==
             ERROR_SUCCESS &&
         std::wstring(value) == L"en";
}

const wchar_t* inLanguage(const wchar_t* russian, const wchar_t* inEnglish) { return english ? inEnglish : russian; }

const wchar_t* mainTitle() {
  return inLanguage(L"Мореходные таблицы \"Фальмар - 2008\"", L"Nautical Tables \"Falmar - 2008\"");
}
const wchar_t* boxTitle() { return inLanguage(L"МТ \"Фальмар-2008\"", L"NT \"Falmar-2008\""); }
const wchar_t* secondStartText() {
  return inLanguage(L"Гром и молния!\nПрограмма уже на борту!", L"Thunder and lightning!\nThe program is already aboard!");
}
constexpr int kClientWidth = 692;  // pixels at 96 dots per inch
constexpr int kClientHeight = 449;

std::FILE* reportFile = nullptr;
int failures = 0;

std::string utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
  return out;
}

// A text shown with its line feeds as \n, on one line of the report.
std::wstring shown(std::wstring text) {
  for (std::size_t at = text.find(L'\n'); at != std::wstring::npos; at = text.find(L'\n', at + 2))
    text.replace(at, 1, L"\\n");
  return L"\"" + text + L"\"";
}

void say(const std::wstring& line) {
  const std::string bytes = utf8(line) + "\n";
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
  if (reportFile != nullptr) {
    std::fwrite(bytes.data(), 1, bytes.size(), reportFile);
    std::fflush(reportFile);
  }
}

void pass(const std::wstring& what) { say(L"ok    " + what); }
void fail(const std::wstring& what) {
  ++failures;
  say(L"FAIL  " + what);
}
void check(bool good, const std::wstring& what) { good ? pass(what) : fail(what); }

std::wstring number(long long value) { return std::to_wstring(value); }

std::wstring colourText(COLORREF colour) {
  return L"RGB(" + number(GetRValue(colour)) + L", " + number(GetGValue(colour)) + L", " + number(GetBValue(colour)) +
         L")";
}

// Messages to another process's windows, each with a time limit.
constexpr UINT kSendLimitMs = 5000;

std::wstring windowText(HWND window) {
  LRESULT length = 0;
  if (SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kSendLimitMs,
                          reinterpret_cast<PDWORD_PTR>(&length)) == 0)
    return L"<no answer>";
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  LRESULT copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                      kSendLimitMs, reinterpret_cast<PDWORD_PTR>(&copied));
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

bool setWindowText(HWND window, const std::wstring& text) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG,
                             kSendLimitMs, &result) != 0;
}

bool click(HWND button) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, kSendLimitMs, &result) != 0;
}

std::wstring className(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

// The visible top-level window of a process with this title; null if none.
HWND windowOf(DWORD process, const wchar_t* title) {
  struct Search {
    DWORD process;
    const wchar_t* title;
    HWND found;
  } search{process, title, nullptr};
  EnumWindows(
      [](HWND window, LPARAM parameter) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(parameter);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != s.process || !IsWindowVisible(window)) return TRUE;
        wchar_t text[256] = {};
        GetWindowTextW(window, text, 256);
        if (std::wstring(text) != s.title) return TRUE;
        s.found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND waitForWindow(DWORD process, const wchar_t* title, DWORD limitMs) {
  for (DWORD waited = 0; waited < limitMs; waited += 50) {
    if (HWND window = windowOf(process, title)) return window;
    Sleep(50);
  }
  return nullptr;
}

int childCount(HWND window) {
  int count = 0;
  EnumChildWindows(
      window, [](HWND, LPARAM parameter) -> BOOL { return ++*reinterpret_cast<int*>(parameter), TRUE; },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

// The text of a message box: its static texts other than the icon.
std::wstring boxText(HWND box) {
  constexpr int kMessageBoxTextId = 0xFFFF;
  if (HWND text = GetDlgItem(box, kMessageBoxTextId)) return windowText(text);
  std::wstring all;
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    if (className(child) == L"Static") all += windowText(child);
  return all;
}

// A message box of the process that no step asked for: told and closed.
bool closeUnexpectedBox(DWORD process, const std::wstring& after) {
  HWND box = windowOf(process, boxTitle());
  if (box == nullptr) return false;
  fail(L"a message box opened after " + after + L": " + shown(boxText(box)));
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  PostMessageW(box, WM_COMMAND, IDNO, 0);
  Sleep(300);
  return true;
}

struct Program {
  PROCESS_INFORMATION info{};
  bool started = false;

  bool start(const std::wstring& path) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + path + L"\"";
    started = CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &info) != 0;
    return started;
  }
  bool running() const { return started && WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT; }
  bool endsWithin(DWORD limitMs) const {
    return started && WaitForSingleObject(info.hProcess, limitMs) == WAIT_OBJECT_0;
  }
  // Ends a program that is still running, first by closing its window.
  void end(HWND window) {
    if (!running()) return;
    if (window != nullptr) PostMessageW(window, WM_CLOSE, 0, 0);
    if (!endsWithin(5000)) {
      TerminateProcess(info.hProcess, 1);
      WaitForSingleObject(info.hProcess, 5000);
    }
  }
  ~Program() {
    if (!started) return;
    if (running()) TerminateProcess(info.hProcess, 1);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
  }
};

// The fields as the worked example types them, Text1 ... Text12.
struct Typed {
  const char* control;
  const wchar_t* text;
  int maxLength;  // 0: no limit of its own
};
constexpr Typed kWorkedExample[] = {
    {"Text1", L"1", 2},  {"Text2", L"1", 2},  {"Text3", L"2024", 4}, {"Text4", L"55", 2},
    {"Text5", L"37", 3}, {"Text6", L"3", 0},  {"Text7", L"45", 2},   {"Text8", L"37", 2},
    {"Text9", L"N", 1},  {"Text10", L"E", 1}, {"Text11", L"", 1},    {"Text12", L"-6", 2},
};

// The result labels after "Вычислить" on the worked example; "," stands for
// the decimal separator of the regional settings.
struct Expected {
  const char* control;
  const wchar_t* text;
  const wchar_t* english;
};
constexpr Expected kWorkedResults[] = {
    {"Label1", L"Восход солнца в 8 час 59 мин", L"Sunrise 8:59"},
    {"Label23", L"Заход солнца в 16 час 07 мин", L"Sunset 16:07"},
    {"Label8", L"Долгота дня 7 час 08 мин", L"Day length 7:08"},
    {"Label9", L"Кульминация в 12 час 33 мин", L"Culmination 12:33"},
    {"Label12", L"Склонение Солнца -23,07 град", L"Sun's declination -23,07°"},
    {"Label13", L"Азимут восхода N 134,13 град E", L"Sunrise azimuth N 134,13° E"},
    {"Label14", L"Юлианская дата 2460310,5 ( 1 )", L"Julian date 2460310,5 (day 1)"},
    {"Label2", L"Начало гражданских сумерек в 8 час 13 мин", L"Civil twilight begins 8:13"},
    {"Label3", L"Конец гражданских сумерек в 16 час 53 мин", L"Civil twilight ends 16:53"},
    {"Label4", L"Начало навигационных сумерек в 7 час 24 мин", L"Nautical twilight begins 7:24"},
    {"Label5", L"Конец навигационных сумерек в 17 час 42 мин", L"Nautical twilight ends 17:42"},
    {"Label6", L"Начало астрономических сумерек в 6 час 39 мин", L"Astronomical twilight begins 6:39"},
    {"Label7", L"Конец астрономических сумерек в 18 час 27 мин", L"Astronomical twilight ends 18:27"},
    {"Label37", L"Продолжительность сумерек  46 / 49 / 45", L"Twilight duration 46 / 49 / 45"},
};

std::wstring withSeparator(std::wstring text, const std::wstring& separator) {
  for (std::size_t at = text.find(L','); at != std::wstring::npos; at = text.find(L',', at + separator.size()))
    text.replace(at, 1, separator);
  return text;
}

std::wstring wide(const char* ascii) { return std::wstring(ascii, ascii + std::string(ascii).size()); }

// Every control the window has, by name.
std::vector<std::string> controlNames() {
  std::vector<std::string> names;
  for (int i = 1; i <= 12; ++i) names.push_back("Text" + std::to_string(i));
  // The labels of the main window: 1 to 29 and 34 to 38 (there are no
  // Label30 to Label33).
  for (int i = 1; i <= 38; ++i)
    if (i < 30 || i > 33) names.push_back("Label" + std::to_string(i));
  for (int i = 1; i <= 10; ++i) names.push_back("Image" + std::to_string(i));
  names.push_back("Command1");
  return names;
}

void checkControls(HWND main) {
  int dpi = 96;
  if (HDC screen = GetDC(nullptr)) {
    dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
  }
  RECT client{};
  GetClientRect(main, &client);
  const int width = MulDiv(kClientWidth, dpi, 96), height = MulDiv(kClientHeight, dpi, 96);
  check(client.right == width && client.bottom == height,
        L"client area " + number(client.right) + L" × " + number(client.bottom) + L" (" + number(width) + L" × " +
            number(height) + L" at " + number(dpi) + L" dots per inch)");

  std::wstring missing;
  for (const std::string& name : controlNames())
    if (GetDlgItem(main, controlId(name)) == nullptr) missing += L" " + wide(name.c_str());
  check(missing.empty(), missing.empty() ? L"every control found by its ID" : L"controls missing:" + missing);

  for (const Typed& field : kWorkedExample) {
    HWND edit = GetDlgItem(main, controlId(field.control));
    if (edit == nullptr) continue;
    const std::wstring name = wide(field.control);
    check(className(edit) == L"Edit", name + L" is an edit control (" + className(edit) + L")");
    if (field.maxLength == 0) continue;
    DWORD_PTR limit = 0;
    SendMessageTimeoutW(edit, EM_GETLIMITTEXT, 0, 0, SMTO_ABORTIFHUNG, kSendLimitMs, &limit);
    check(limit == static_cast<DWORD_PTR>(field.maxLength), name + L" takes at most " + number(field.maxLength) +
                                                                L" characters (" +
                                                                number(static_cast<long long>(limit)) + L")");
  }
  if (HWND button = GetDlgItem(main, controlId("Command1")))
    check(windowText(button) == inLanguage(L"Вычислить", L"Compute"), L"Command1 reads " + shown(windowText(button)));
}

void computeWorkedExample(HWND main, DWORD process) {
  wchar_t separator[8] = L".";
  GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
  say(L"the regional settings' decimal separator is " + shown(separator));

  for (const Typed& field : kWorkedExample) {
    HWND edit = GetDlgItem(main, controlId(field.control));
    if (edit == nullptr) continue;
    setWindowText(edit, field.text);
    const std::wstring now = windowText(edit);
    check(now == field.text, wide(field.control) + L" holds " + shown(now) + L" after " + shown(field.text));
    closeUnexpectedBox(process, L"typing " + shown(field.text) + L" into " + wide(field.control));
  }

  HWND button = GetDlgItem(main, controlId("Command1"));
  if (button == nullptr) return;
  check(click(button), L"Command1 pressed");
  closeUnexpectedBox(process, L"pressing Command1");
  HWND first = GetDlgItem(main, controlId("Label1"));
  for (int waited = 0; first != nullptr && waited < 5000 && windowText(first).empty(); waited += 50) Sleep(50);

  for (const Expected& label : kWorkedResults) {
    HWND control = GetDlgItem(main, controlId(label.control));
    if (control == nullptr) continue;
    const std::wstring expected = withSeparator(english ? label.english : label.text, separator),
                       text = windowText(control);
    check(text == expected,
          wide(label.control) + L" reads " + shown(text) + (text == expected ? L"" : L", expected " + shown(expected)));
  }
}

// A control's rectangle in the main window's client coordinates.
RECT placeOf(HWND main, HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::wstring rectText(const RECT& r) {
  return number(r.left) + L"," + number(r.top) + L" to " + number(r.right) + L"," + number(r.bottom);
}

// After the worked example: every label that shows stays inside the client
// area and off every picture that shows, in the fonts the window was given
// (a fresh Wine prefix has none of Microsoft's fonts).
void checkLabelsFit(HWND main) {
  RECT client{};
  GetClientRect(main, &client);
  std::vector<std::pair<std::wstring, RECT>> pictures;
  for (int i = 1; i <= 10; ++i) {
    const std::string name = "Image" + std::to_string(i);
    HWND picture = GetDlgItem(main, controlId(name));
    if (picture != nullptr && IsWindowVisible(picture)) pictures.emplace_back(wide(name.c_str()), placeOf(main, picture));
  }
  int labels = 0, misfits = 0;
  for (const std::string& name : controlNames()) {
    if (!name.starts_with("Label")) continue;
    HWND label = GetDlgItem(main, controlId(name));
    if (label == nullptr || !IsWindowVisible(label) || windowText(label).empty()) continue;
    ++labels;
    const RECT r = placeOf(main, label);
    const std::wstring what = wide(name.c_str()) + L" " + shown(windowText(label)) + L" at " + rectText(r);
    if (r.right > client.right || r.bottom > client.bottom) {
      ++misfits;
      fail(what + L" runs past the client area's edge (" + number(client.right) + L" × " + number(client.bottom) + L")");
    }
    for (const auto& [picture, p] : pictures) {
      RECT both{};
      if (IntersectRect(&both, &r, &p)) {
        ++misfits;
        fail(what + L" overlaps " + picture + L" at " + rectText(p));
      }
    }
  }
  if (misfits == 0)
    pass(L"all " + number(labels) + L" labels that show stay inside the client area and off the " +
         number(static_cast<long long>(pictures.size())) + L" pictures that show");
}

void checkSecondStart(const std::wstring& path, HWND main, const Program& first) {
  HWND label = GetDlgItem(main, controlId("Label1"));
  const std::wstring before = label != nullptr ? windowText(label) : L"";
  Program second;
  if (!second.start(path)) {
    fail(L"sunrise.exe could not be started a second time");
    return;
  }
  HWND box = waitForWindow(second.info.dwProcessId, boxTitle(), 15000);
  check(windowOf(second.info.dwProcessId, mainTitle()) == nullptr, L"the second start shows no main window");
  if (box == nullptr) {
    fail(L"the second start shows no box titled " + shown(boxTitle()));
    second.end(windowOf(second.info.dwProcessId, mainTitle()));
    return;
  }
  const std::wstring text = boxText(box);
  check(text == secondStartText(), L"the second start's box says " + shown(text));
  HWND ok = GetDlgItem(box, IDOK);
  check(ok != nullptr && GetDlgItem(box, IDCANCEL) == nullptr && GetDlgItem(box, IDYES) == nullptr &&
            GetDlgItem(box, IDNO) == nullptr,
        L"the box has a single OK button");
  if (ok != nullptr)
    click(ok);
  else
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  check(second.endsWithin(10000), L"the second process ends after OK");
  check(first.running() && IsWindow(main), L"the first process runs on with its window");
  if (label != nullptr) check(windowText(label) == before, L"the first window still shows " + shown(before));
  second.end(nullptr);
}

// The band between the frame and the caption buttons, strip by strip, in
// the colours of the gradient from black to the caption colour.
struct Gradient {
  int frame, caption, button, band, strips, stripWidth;
  std::vector<COLORREF> colours;
};

Gradient gradientOf(int windowWidth, COLORREF end) {
  Gradient g{};
  g.frame = GetSystemMetrics(SM_CXFRAME);
  g.caption = GetSystemMetrics(SM_CYCAPTION);
  g.button = GetSystemMetrics(SM_CXSIZE);
  g.band = windowWidth - 2 * g.frame - 3 * g.button + 6;
  g.strips = g.band / 8;
  if (g.strips <= 0) return g;
  g.stripWidth = g.band / g.strips;
  const double step[3] = {GetRValue(end) / double(g.strips), GetGValue(end) / double(g.strips),
                          GetBValue(end) / double(g.strips)};
  double value[3] = {0, 0, 0};
  for (int i = 0; i <= g.strips; ++i) {
    BYTE part[3];
    for (int c = 0; c < 3; ++c) {
      value[c] += step[c];
      const double limited = value[c] < 0 ? 0 : value[c] > 255 ? 255 : value[c];
      part[c] = static_cast<BYTE>(std::nearbyint(limited));
    }
    g.colours.push_back(RGB(part[0], part[1], part[2]));
  }
  return g;
}

bool sameColour(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= 2 && std::abs(GetGValue(a) - GetGValue(b)) <= 2 &&
         std::abs(GetBValue(a) - GetBValue(b)) <= 2;
}

// The colour of the top row of the band (the icon and the title start
// below it) at the middle of each strip.
std::vector<COLORREF> bandRow(HWND main, const Gradient& g) {
  std::vector<COLORREF> seen;
  RECT outer{};
  GetWindowRect(main, &outer);
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return seen;
  for (int i = 0; i < g.strips; ++i) {
    const int left = g.frame + i * g.stripWidth;
    const int right = i == g.strips - 1 ? g.frame + g.band : left + g.stripWidth;
    seen.push_back(GetPixel(screen, outer.left + (left + right) / 2, outer.top + g.frame));
  }
  ReleaseDC(nullptr, screen);
  return seen;
}

// How many strips differ from the gradient, and how the first does.
int differingStrips(const std::vector<COLORREF>& seen, const Gradient& g, std::wstring& first) {
  int wrong = 0;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    if (sameColour(seen[i], g.colours[i])) continue;
    if (wrong++ == 0)
      first = L"strip " + number(static_cast<long long>(i)) + L" is " + colourText(seen[i]) + L", expected " +
              colourText(g.colours[i]);
  }
  return wrong;
}

// Whether any strip of the band's left half has the gradient's colour: the
// system's own caption is nowhere near black there.
bool leftHalfPainted(const std::vector<COLORREF>& seen, const Gradient& g) {
  for (std::size_t i = 0; i < seen.size() / 2; ++i)
    if (sameColour(seen[i], g.colours[i])) return true;
  return false;
}

void checkCaption(HWND main) {
  RECT outer{};
  GetWindowRect(main, &outer);
  const int width = outer.right - outer.left;
  const Gradient activeBand = gradientOf(width, GetSysColor(COLOR_ACTIVECAPTION));
  const Gradient inactiveBand = gradientOf(width, GetSysColor(COLOR_INACTIVECAPTION));
  say(L"caption colours of the system: active " + colourText(GetSysColor(COLOR_ACTIVECAPTION)) + L", inactive " +
      colourText(GetSysColor(COLOR_INACTIVECAPTION)) + L"; the band: " + number(activeBand.strips) + L" strips of " +
      number(activeBand.stripWidth) + L" pixels");
  // The window's state as seen from outside can lag behind a change, so a
  // band of the other state is looked at once more after a moment.
  for (int attempt = 1;; ++attempt) {
    const bool active = GetForegroundWindow() == main;
    const std::vector<COLORREF> seen = bandRow(main, activeBand);
    if (seen.empty()) {
      fail(L"the caption band cannot be read from the screen");
      return;
    }
    say(L"the window is " + std::wstring(active ? L"active" : L"inactive") + L"; the band's left end " +
        colourText(seen.front()) + L", middle " + colourText(seen[seen.size() / 2]) + L", right end " +
        colourText(seen.back()));
    if (!leftHalfPainted(seen, activeBand) && !leftHalfPainted(seen, inactiveBand)) {
      say(L"skip  caption: the caption painter is not there yet: the band shows the system's own caption, no "
          L"strip of its left half has the gradient's colour");
      return;
    }
    std::wstring first, otherFirst;
    const Gradient& expected = active ? activeBand : inactiveBand;
    const int wrong = differingStrips(seen, expected, first);
    const std::wstring state = active ? L"active" : L"inactive";
    if (wrong == 0) {
      pass(L"the caption band grades from black to the " + state + L" caption colour, strip by strip");
      return;
    }
    if (attempt == 2) {
      const bool other = differingStrips(seen, active ? inactiveBand : activeBand, otherFirst) == 0;
      fail(L"the caption band of the " + state + L" window: " + number(wrong) + L" of " +
           number(static_cast<long long>(seen.size())) + L" strips differ from its gradient; " + first +
           (other ? L" (it is the gradient of the other state)" : L""));
      return;
    }
    Sleep(500);
  }
}

// The coordinates link where the page cannot be opened: its internet
// shortcut can be written neither beside the program nor into the system's
// temporary folder (a folder holds its name in both) nor into the user's
// temporary folder (which is not there). The box says so with the page's
// address, and the program runs on after OK.
void checkLinkFailure(const std::wstring& sunrise) {
  const std::wstring folder = sunrise.substr(0, sunrise.find_last_of(L"\\/"));
  const std::wstring shortcut = folder + L"\\TEMP.URL";
  wchar_t windows[MAX_PATH] = L"";
  GetSystemWindowsDirectoryW(windows, MAX_PATH);
  const std::wstring systemShortcut = std::wstring(windows) + L"\\Temp\\TEMP.URL";
  for (const std::wstring& blocked : {shortcut, systemShortcut}) {
    DeleteFileW(blocked.c_str());
    if (!CreateDirectoryW(blocked.c_str(), nullptr)) {
      fail(L"the link's failure cannot be made: no folder " + shown(blocked));
      RemoveDirectoryW(shortcut.c_str());
      return;
    }
  }
  wchar_t tmp[MAX_PATH] = L"", temp[MAX_PATH] = L"";
  const bool hadTmp = GetEnvironmentVariableW(L"TMP", tmp, MAX_PATH) > 0;
  const bool hadTemp = GetEnvironmentVariableW(L"TEMP", temp, MAX_PATH) > 0;
  const std::wstring missing = folder + L"\\no-such-folder";
  SetEnvironmentVariableW(L"TMP", missing.c_str());
  SetEnvironmentVariableW(L"TEMP", missing.c_str());
  Program program;
  const bool started = program.start(sunrise);
  SetEnvironmentVariableW(L"TMP", hadTmp ? tmp : nullptr);
  SetEnvironmentVariableW(L"TEMP", hadTemp ? temp : nullptr);
  HWND main = started ? waitForWindow(program.info.dwProcessId, mainTitle(), 20000) : nullptr;
  if (main == nullptr) {
    fail(L"sunrise.exe started for the link's failure shows no main window");
  } else {
    const int id = controlId("Label20");
    PostMessageW(main, WM_COMMAND, MAKEWPARAM(id, STN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(main, id)));
    HWND box = waitForWindow(program.info.dwProcessId, boxTitle(), 15000);
    if (box == nullptr) {
      fail(L"a click on Label20 that cannot open the page shows no box titled " + shown(boxTitle()));
    } else {
      const std::wstring text = boxText(box);
      const std::wstring lead =
          inLanguage(L"Не удалось открыть страницу с координатами городов!\nОткройте ее в браузере по адресу\n",
                     L"Could not open the page of city coordinates!\nOpen it in a browser at\n");
      check(text.starts_with(lead) && text.size() > lead.size(),
            L"the link's failure box says " + shown(text));
      check(GetDlgItem(box, IDOK) != nullptr && GetDlgItem(box, IDCANCEL) == nullptr && GetDlgItem(box, IDNO) == nullptr,
            L"the link's failure box has a single OK button");
      click(GetDlgItem(box, IDOK));
      for (int waited = 0; waited < 10000 && windowOf(program.info.dwProcessId, boxTitle()) != nullptr; waited += 50)
        Sleep(50);
      check(program.running() && IsWindow(main) && windowOf(program.info.dwProcessId, boxTitle()) == nullptr,
            L"after OK the box is gone and the program runs on");
    }
  }
  closeUnexpectedBox(program.info.dwProcessId, L"the link's failure");
  program.end(main);
  RemoveDirectoryW(shortcut.c_str());
  RemoveDirectoryW(systemShortcut.c_str());
}

// Waits until the file exists, at most the given time.
void waitForFile(const std::wstring& path, DWORD limitMs) {
  for (DWORD waited = 0; waited < limitMs && GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES; waited += 100)
    Sleep(100);
}

int run(const std::wstring& sunrise, const std::wstring* stopFile) {
  Program first;
  if (!first.start(sunrise)) {
    fail(L"sunrise.exe could not be started: " + shown(sunrise));
    return 1;
  }
  WaitForInputIdle(first.info.hProcess, 10000);
  HWND main = waitForWindow(first.info.dwProcessId, mainTitle(), 20000);
  if (main == nullptr) {
    fail(L"no main window titled " + shown(mainTitle()) + L" within 20 s");
    return 1;
  }
  pass(L"main window " + shown(mainTitle()) + L" of class " + shown(className(main)));
  int status = 0;
  const bool hasFields = GetDlgItem(main, controlId("Text1")) != nullptr;
  if (!hasFields && childCount(main) == 0) {
    say(L"skip  the main window has no controls yet (GetDlgItem finds no Text1, ID " + number(controlId("Text1")) +
        L"): the checks of its controls, the worked example and the second start are skipped until it has them");
    status = 77;
  } else if (stopFile != nullptr) {
    computeWorkedExample(main, first.info.dwProcessId);
  } else {
    checkControls(main);
    computeWorkedExample(main, first.info.dwProcessId);
    checkLabelsFit(main);
    checkSecondStart(sunrise, main, first);
  }
  if (stopFile != nullptr) {
    // The window stays as it is until the picture has been taken.
    if (status == 0 && failures == 0) {
      Sleep(1500);  // until the clock has ticked
      RECT outer{};
      GetWindowRect(main, &outer);
      say(L"shown " + number(outer.left) + L" " + number(outer.top) + L" " + number(outer.right - outer.left) + L" " +
          number(outer.bottom - outer.top));
      waitForFile(*stopFile, 120000);
    }
  } else {
    checkCaption(main);
  }
  closeUnexpectedBox(first.info.dwProcessId, L"the checks");
  first.end(main);
  if (stopFile == nullptr && status == 0) checkLinkFailure(sunrise);
  return status;
}

}  // namespace

// window_test.exe SUNRISE_EXE REPORT_FILE: every check.
// window_test.exe --show SUNRISE_EXE REPORT_FILE STOP_FILE: the worked
// example typed and computed, the window's place on the screen told as
// "shown LEFT TOP WIDTH HEIGHT", and the window left open until STOP_FILE
// exists, for a picture of it.
int wmain(int argc, wchar_t** argv) {
  const bool show = argc == 5 && std::wstring(argv[1]) == L"--show";
  if (argc != 3 && !show) {
    std::fputs(
        "usage: window_test.exe SUNRISE_EXE REPORT_FILE\n"
        "       window_test.exe --show SUNRISE_EXE REPORT_FILE STOP_FILE\n",
        stderr);
    return 2;
  }
  const int first = show ? 2 : 1;
  reportFile = _wfopen(argv[first + 1], L"wb");
  english = rememberedEnglish();
  say(english ? L"the texts expected in English" : L"the texts expected in Russian");
  const std::wstring stopFile = show ? argv[4] : L"";
  int status = run(argv[first], show ? &stopFile : nullptr);
  if (failures > 0) status = 1;
  say(L"failures: " + number(failures));
  say(L"status " + number(status));
  if (reportFile != nullptr) std::fclose(reportFile);
  return status;
}
