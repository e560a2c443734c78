#pragma once

#include <windows.h>

// The windows' command buttons (Compute, Ok): BUTTON controls drawn by
// their window, with a face in the colour of the application workspace.
namespace sunrise::win32 {

HWND createCommandButton(HWND parent, int id, RECT place, const wchar_t* caption, HFONT font);

// Draws the button of a WM_DRAWITEM: raised, or sunken while pressed, with
// its caption centred and the focus rectangle where it has the focus.
void drawCommandButton(const DRAWITEMSTRUCT& item);

}  // namespace sunrise::win32
