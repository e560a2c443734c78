/*
 * Reads the screen's vertical DPI on first use and keeps it as one shared scale, falling back to
 * 96.
 */
#include "win32/screen_scale.h"

namespace sunrise::win32 {

const ScreenScale& ScreenScale::system() {
  static const ScreenScale scale = [] {
    HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen != nullptr) ReleaseDC(nullptr, screen);
    return ScreenScale(dpi > 0 ? dpi : 96);
  }();
  return scale;
}

}  // namespace sunrise::win32
