#pragma once

#include <windows.h>

// The gradient caption of the main window (modGradient): a band from black
// to the system's caption colour, the window's icon and its title in white,
// painted over the system's caption through a replaced window procedure.
namespace sunrise::win32 {

// Installs the painter on the window; a second call, for the same or any
// other window, does nothing.
void hookCaption(HWND window);

}  // namespace sunrise::win32
