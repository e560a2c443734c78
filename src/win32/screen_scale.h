#pragma once

#include <windows.h>

#include "window/controls.h"

// The windows' places, sizes and fonts at the system's dots per inch: the
// tables give twips (15 to a pixel at 96 DPI), the screen may have more
// pixels to the inch.
namespace sunrise::win32 {

class ScreenScale {
 public:
  // The system's DPI, read once.
  static const ScreenScale& system();
  explicit ScreenScale(int dpi) : dpi_(dpi) {}

  int dpi() const { return dpi_; }
  // Pixels at 96 DPI (twips / 15), then scaled to the DPI.
  int pixels(int twips) const { return MulDiv(sunrise::pixels(twips), dpi_, 96); }
  // Pixels of a size given in pixels at 96 DPI.
  int scaled(int pixels96) const { return MulDiv(pixels96, dpi_, 96); }
  // The height of a font of these points, as CreateFontW takes it.
  int fontHeight(double points) const { return -MulDiv(static_cast<int>(points * 100 + 0.5), dpi_, 7200); }

 private:
  int dpi_;
};

}  // namespace sunrise::win32
