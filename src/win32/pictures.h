#pragma once

#include <windows.h>

#include "win32/unique_handle.h"
#include "window/controls.h"

// The pictures of the main window, from the bitmaps of the resources.
namespace sunrise::win32 {

// The picture at this size, laid on the background colour: drawn from its
// bitmap at 96 DPI where that is the size, else from its bitmap at twice
// that size, scaled down with halftone.
UniqueBitmap pictureBitmap(HINSTANCE instance, Picture picture, SIZE size, COLORREF background);

}  // namespace sunrise::win32
