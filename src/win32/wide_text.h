#pragma once

#include <string>
#include <string_view>

#include <windows.h>

// The windows' texts: UTF-16 at the system's boundary, UTF-8 inside.
namespace sunrise::win32 {

std::wstring wide(std::string_view utf8);
std::string utf8(std::wstring_view text);

// The text of a window (a control's caption or a field's text).
std::wstring windowText(HWND window);

}  // namespace sunrise::win32
