#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "win32/unique_handle.h"
#include "window/window_services.h"

// What the Windows program asks of the system: the instance test, the
// keyboard layout, the date and the time, its own folder, opening an
// address through an internet shortcut, and opening a file in the program
// registered for its kind.
namespace sunrise::win32 {

// True when the program already runs for this user: a named mutex of the
// user's that the first instance holds for its life.
bool anotherInstanceRunning();
// The name of that mutex.
std::wstring instanceMutexName();

// Activates the keyboard layout (0x04090409: English, United States) for
// the program's thread.
void activateKeyboardLayout(std::uint32_t layout);

// Today's date in the user's short date format; the time of day in the
// user's time format.
std::string todayText();
std::string timeOfDayText();

// The folder of the program's executable, without a separator at its end
// (but "C:\" for a drive's root).
std::wstring programDirectory();

// True when the path names a file (not a folder) that exists.
bool fileExists(const std::wstring& path);

// The internet shortcut's two lines, in the system's ANSI code page.
std::string internetShortcut(std::string_view address);

// Writes "TEMP.URL" with the address into the folder; false when it could
// not be written. Gives the file's full path.
bool writeInternetShortcut(const std::wstring& folder, std::string_view address, std::wstring& path);

// True when the folder is the root or lies inside the root, by whole folder
// names, case ignored ("C:\Program Files\Voskhod" in Cyrillic lies in "c:\program files\",
// "C:\Program Files (x86)" does not).
bool liesIn(const std::wstring& folder, const std::wstring& root);

// True when the folder lies in one of the system's program folders
// (FOLDERID_ProgramFiles, FOLDERID_ProgramFilesX86), where a standard user
// can write nothing.
bool underProgramFolders(const std::wstring& folder);

// True when the text comes back unchanged from the system's ANSI code page,
// as the narrow command line of an ANSI entry point has it.
bool survivesAnsiCodePage(const std::wstring& text);

// The path of an existing file as an ANSI entry point can take it: the path
// itself when it survives the ANSI code page, else its short form when that
// does; empty when neither does.
std::wstring ansiSafePath(const std::wstring& path);

// The address as the internet shortcut carries it: a file:// address whose
// path is not plain ASCII names the file by its short path where that one
// is (the shell reads each %XX of a file:// address as a character of the
// ANSI code page, not as a byte of UTF-8); other addresses stay as they are.
std::string shortcutAddress(std::string_view address);

// Writes "TEMP.URL" where the link's command can use it, and gives the path
// to name to that command (empty when it could be written nowhere): into
// the program's folder, unless that lies in the system's program folders or
// cannot be written to; else into the user's temporary folder; else into
// the system's own temporary folder (whose name is plain ASCII). A folder
// whose path, short form included, does not survive the ANSI code page is
// passed over, and the file written there removed.
std::wstring writeLinkShortcut(const std::wstring& programFolder, std::string_view address);

// The command line that opens the shortcut: rundll32.exe of the system
// folder, "shdocvw.dll,OpenURL " and the shortcut's path.
std::wstring openUrlCommand(const std::wstring& shortcutPath);

// True when an internet shortcut to a file:// address of the file can be
// opened: the system knows "file" as an address scheme (the value "URL
// Protocol" of HKEY_CLASSES_ROOT\file, which Windows has and a fresh Wine
// prefix lacks, and without which shdocvw opens no file:// address), and
// the file's kind (its extension) has a program that opens it (a command
// line, or an app that the shell hands the file to).
bool fileAddressesOpen(const std::wstring& path);

// Writes the link's "TEMP.URL" (writeLinkShortcut) and starts "rundll32.exe
// shdocvw.dll,OpenURL " with its path, without waiting for the browser.
// False, with nothing written, for a file:// address that the system cannot
// open (fileAddressesOpen); false when the file could not be written, the
// command could not be started, or it failed at once (starterFailedAtOnce).
bool openAddress(std::string_view address);
// The same up to the start: the starter's process, for its caller to look
// at (starterNow); none, with nothing started, where openAddress is false
// before it would wait.
UniqueKernelHandle startOpeningAddress(std::string_view address);

// Opens the file in the program registered for its kind (ShellExecuteW
// with the verb "open"), without waiting for it. False when the system has
// no such program (SE_ERR_NOASSOC), or it could not be started.
bool openFile(std::string_view path);

// Gives a started process a short moment to end: true when it ended within
// it with a failure code. Paints the program's windows meanwhile.
bool starterFailedAtOnce(HANDLE process);

// One look at a started process, without waiting: pending while it runs,
// failed when it has ended with a failure code, opened when it has ended
// well (or can no longer be told).
Opening starterNow(HANDLE process);

// Ends the program at once.
[[noreturn]] void endProgram();

// The system's services of the Windows program, through the functions
// above and the user's regional settings.
class Win32SystemServices : public SystemServices {
 public:
  bool anotherInstanceRunning() override { return win32::anotherInstanceRunning(); }
  void activateKeyboardLayout(std::uint32_t layout) override { win32::activateKeyboardLayout(layout); }
  std::string todayText() override { return win32::todayText(); }
  std::string timeOfDayText() override { return win32::timeOfDayText(); }
  LocalClock localClock() override;
  std::string decimalSeparator() override;
  std::string reportFolder() override;
  std::string programDirectory() override;
  bool fileExists(std::string_view path) override;
  // The starter of the address is given a short moment to fail, looked
  // at by openingNow; a file is opened (or not) at once.
  Opening openAddress(std::string_view address) override;
  Opening openFile(std::string_view path) override;
  Opening openingNow() override;
  [[noreturn]] void endProgram() override { win32::endProgram(); }

 private:
  Opening opening_ = Opening::failed;  // of the opening started last
  UniqueKernelHandle starter_;        // while it is pending
  ULONGLONG starterUntil_ = 0;        // the end of its moment, in GetTickCount64's milliseconds
};

}  // namespace sunrise::win32
