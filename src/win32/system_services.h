#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

// What the Windows program asks of the system: the instance test, the
// keyboard layout, the date and the time, its own folder, and opening an
// address through an internet shortcut.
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

// The internet shortcut's two lines, in the system's ANSI code page.
std::string internetShortcut(std::string_view address);

// Writes "TEMP.URL" with the address into the folder; false when it could
// not be written. Gives the file's full path.
bool writeInternetShortcut(const std::wstring& folder, std::string_view address, std::wstring& path);

// Writes "TEMP.URL" into the program's folder, or into the user's temporary
// folder where the program's folder cannot be written to (a program under
// Program Files); gives the path of the file written, empty when neither
// could be.
std::wstring writeLinkShortcut(const std::wstring& programFolder, std::string_view address);

// Writes the link's "TEMP.URL" (writeLinkShortcut) and starts "rundll32.exe
// shdocvw.dll,OpenURL " with its path, without waiting for the browser.
// False when the file could not be written, the command could not be
// started, or it failed at once (starterFailedAtOnce).
bool openAddress(std::string_view address);

// Gives a started process a short moment to end: true when it ended within
// it with a failure code. Paints the program's windows meanwhile.
bool starterFailedAtOnce(HANDLE process);

// Ends the program at once.
[[noreturn]] void endProgram();

}  // namespace sunrise::win32
