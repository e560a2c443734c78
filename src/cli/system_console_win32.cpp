// The Windows form of the program's arguments, output streams and decimal
// separator.
#include <windows.h>

#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "cli/system_console.h"

namespace sunrise {

namespace {

std::string utf8Of(const wchar_t* wide, int size) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide, size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

}  // namespace

// The narrow argv is in the ANSI code page, where Cyrillic letters are lost
// unless that page is 1251; the UTF-16 command line has them all.
std::vector<std::string> commandLineArguments(int, char**) {
  std::vector<std::string> args;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return args;
  for (int i = 1; i < count; ++i) args.push_back(utf8Of(wide[i], static_cast<int>(std::wcslen(wide[i]))));
  LocalFree(wide);
  return args;
}

namespace {

bool isConsole(DWORD stream) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(stream), &mode) != 0;
}

// A program started with a standard stream closed has no handle for it,
// or (under Wine) one that any write, even of no bytes, finds invalid.
bool hasHandle(DWORD stream) {
  const HANDLE handle = GetStdHandle(stream);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  return WriteFile(handle, "", 0, &written, nullptr) != 0 || GetLastError() != ERROR_INVALID_HANDLE;
}

}  // namespace

// Binary mode, so that the C runtime puts no CR before a LF: the output is
// byte for byte the one of other systems. A console is switched to UTF-8,
// which is what the bytes are, and given its code page back at the end;
// the streams to it are buffered whole, as a console reads a character
// whose bytes come in separate writes as broken.
StandardStreams prepareStandardStreams() {
  StandardStreams streams;
  streams.outputOpen = hasHandle(STD_OUTPUT_HANDLE);
  streams.errorOpen = hasHandle(STD_ERROR_HANDLE);
  std::fflush(stdout);
  std::fflush(stderr);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  const bool consoleOut = isConsole(STD_OUTPUT_HANDLE);
  const bool consoleErr = isConsole(STD_ERROR_HANDLE);
  if (consoleOut) std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
  if (consoleErr) std::setvbuf(stderr, nullptr, _IOFBF, 1 << 16);
  if (!consoleOut && !consoleErr) return streams;
  static const UINT previous = GetConsoleOutputCP();
  if (previous == CP_UTF8 || !SetConsoleOutputCP(CP_UTF8)) return streams;
  std::atexit([] {
    std::fflush(stdout);
    std::fflush(stderr);
    SetConsoleOutputCP(previous);
  });
  return streams;
}

// The C library calls a write into a pipe without a reader an invalid
// argument (or a broken pipe); the system's code of the failed WriteFile
// says which it was: ERROR_NO_DATA (the pipe is being closed) or
// ERROR_BROKEN_PIPE on Windows, ERROR_PIPE_NOT_CONNECTED under Wine.
std::error_code standardStreamWriteError() {
  const int code = errno != 0 ? errno : EIO;
  if (code == EINVAL || code == EPIPE) {
    const DWORD system = GetLastError();
    if (system == ERROR_NO_DATA || system == ERROR_BROKEN_PIPE || system == ERROR_PIPE_NOT_CONNECTED)
      return std::make_error_code(std::errc::broken_pipe);
  }
  return {code, std::generic_category()};
}

// Files opened by handle are not cut off from their bytes at closing: what
// the flush has passed on has reached the system.
std::error_code closeStandardStream(std::FILE* stream) {
  if (std::fflush(stream) != 0 || std::ferror(stream) != 0) return standardStreamWriteError();
  return {};
}

namespace {

void (*endRequest)() = nullptr;

// Runs on a thread of the system's own. A console that closes ends the
// program once this returns: it waits a moment for the line being written.
BOOL WINAPI onConsoleEvent(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) return FALSE;
  endRequest();
  if (event == CTRL_CLOSE_EVENT) Sleep(1000);
  return TRUE;
}

}  // namespace

void catchEndRequests(void (*request)()) {
  endRequest = request;
  SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

}  // namespace sunrise
