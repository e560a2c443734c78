#pragma once

#include <windows.h>

// A picture of the main window as a button: an owner-drawn STATIC control
// that tells its parent of a mouse button's press, of the release that ends
// that press, and of a click (a release over the picture), through
// WM_COMMAND with these notification codes. The picture keeps the mouse
// captured while the button is down, so the release reaches it even when
// the press has hidden it. A double-click's second press does nothing.
namespace sunrise::win32 {

inline constexpr UINT kPicturePressed = 0x100;
inline constexpr UINT kPictureReleased = 0x101;
inline constexpr UINT kPictureClicked = 0x102;

// An owner-drawn picture control at this place and size, hidden or shown.
HWND createPictureControl(HWND parent, int id, RECT place, bool visible);

}  // namespace sunrise::win32
