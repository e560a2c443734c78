#include "win32/caption_painter.h"

namespace sunrise::win32 {

void hookCaption(HWND) {}

}  // namespace sunrise::win32
