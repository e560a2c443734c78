#pragma once

#include <windows.h>

#include "input/field_texts.h"

// The input fields as EDIT controls whose typed and pasted characters pass
// the field's key filter: a typed character goes on upper-cased or not at
// all; a paste (Ctrl+V, Shift+Insert, the menu's Paste) puts in what the
// filter leaves of it.
namespace sunrise::win32 {

HWND createFieldEdit(HWND parent, Field field, RECT place, HFONT font);

}  // namespace sunrise::win32
