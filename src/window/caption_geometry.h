#pragma once

#include <cstdint>
#include <vector>

#include "commands/rgb_colour.h"

// The painted caption's layout and colours, shared by the Qt and the Win32
// faces: plain figures, without a toolkit.
namespace sunrise {

// The frame metrics the caption band is laid out by, in pixels.
struct CaptionMetrics {
  int captionHeight;  // C: the caption's height, its bottom row included
  int frameWidth;     // F: the frame's width on each side
  int buttonWidth;    // B: the width of one caption button's place
  int buttonHeight;   // Bh: the height of a caption button's place
};

// A rectangle of window coordinates; right and bottom are exclusive.
struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const PixelRect&) const = default;
};

// Where each part of the gradient caption goes, for a window W pixels wide.
// The band runs from the left frame to leave room for the three caption
// buttons; it is cut into n strips of d pixels, the last of which absorbs
// the remainder up to the band's right end.
struct CaptionBand {
  int bandWidth = 0;   // w = W - 2F - 3B + 6
  int bandRight = 0;   // R = F + w
  int stripCount = 0;  // n = w / 8 (integer division); 0 when the band is too narrow
  int stripWidth = 0;  // d = w / n
  std::vector<PixelRect> strips;  // n rectangles, left to right
  bool hasIcon = false;
  PixelRect icon;      // (F + 1, F + 1), (B - 2) x (Bh - 2); empty without an icon
  PixelRect text;      // where the title is drawn, vertically centred
  PixelRect copied;    // the block copied from the off-screen picture to the window
  PixelRect excluded;  // what the frame's own painting leaves alone afterwards
  int pictureHeight = 50;  // the off-screen picture's: 50, or down to the band's foot when that is lower
};

// The band's layout. With fewer than 8 pixels for the band there are no
// strips and nothing is copied or excluded: the frame's own caption shows.
CaptionBand captionBand(int windowWidth, const CaptionMetrics& m, bool hasIcon);

// The colours of the n strips and one beyond: entry i is start + (i + 1)
// steps of (end - start) / n, each component summed step by step in double,
// kept within 0..255 and rounded to the nearest integer, ties to even. The
// first strip is one step from the start colour, strip n - 1 has the end
// colour, and entry n is never painted. For n < 1 the table holds the end
// colour alone.
std::vector<RgbColour> makeGradient(RgbColour start, RgbColour end, int n);

}  // namespace sunrise
