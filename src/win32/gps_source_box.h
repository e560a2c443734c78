#pragma once

#include <windows.h>

#include <optional>
#include <string>

// The small box of the GPS source: a line of text with the source, and what
// it may be, with OK and Cancel. Made in code, without a resource.
namespace sunrise::win32 {

// Shows the box modally over owner, opened on current (UTF-8); the text
// the user confirmed, nothing when the box was cancelled.
std::optional<std::string> showGpsSourceBox(HWND owner, const std::string& current);

}  // namespace sunrise::win32
