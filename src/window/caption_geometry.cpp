/*
 * Computes where the parts of a gradient caption go and the colours of its strips, without
 * drawing. When makeGradient is given captionBand's strip count, entry i of its table belongs to
 * strip i.
 */
#include "window/caption_geometry.h"

#include <algorithm>
#include <array>

#include "common/numeric.h"

namespace sunrise {

CaptionBand captionBand(int windowWidth, const CaptionMetrics& m, bool hasIcon) {
  const int F = m.frameWidth, B = m.buttonWidth, C = m.captionHeight;
  CaptionBand band;
  // For W = 206, F = 4 and B = 18 the band is 150 wide: 18 strips of 8 pixels, the last one
  // stretched to 14.
  band.bandWidth = windowWidth - 2 * F - 3 * B + 6;
  band.bandRight = F + band.bandWidth;
  band.stripCount = band.bandWidth / 8;
  band.pictureHeight = std::max(50, F + C - 1);
  if (band.stripCount < 1) {
    band.stripCount = 0;
    return band;
  }
  const int n = band.stripCount;
  const int d = band.bandWidth / n;
  const int R = band.bandRight;
  band.stripWidth = d;

  // One rectangle moved right by d after each strip; the one after the
  // next-to-last strip is stretched to the band's end.
  PixelRect strip{F, F, F + d, F + C - 1};
  band.strips.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    band.strips.push_back(strip);
    strip.left += d;
    strip.right += d;
    // A single strip never gets here, but its width is already the whole band.
    if (i == n - 2) strip.right = R;
  }

  band.hasIcon = hasIcon;
  int textStart = F;
  if (hasIcon) {
    band.icon = {F + 1, F + 1, F + 1 + B - 2, F + 1 + m.buttonHeight - 2};
    textStart = F + B + 2;
  }
  band.text = {textStart + 2, F, R + d - 10, F + C - 1};
  band.copied = {F, F, F + band.bandWidth + d - 8, F + C - 1};
  band.excluded = {F, F, band.bandWidth + d - 6, C + 3};
  return band;
}

std::vector<RgbColour> makeGradient(RgbColour start, RgbColour end, int n) {
  // Also keeps the division by n below from dividing by zero.
  if (n < 1) return {end};
  const std::array<double, 3> from = {double(start.red), double(start.green), double(start.blue)};
  const std::array<double, 3> to = {double(end.red), double(end.green), double(end.blue)};
  std::array<double, 3> step{}, running = from;
  for (std::size_t c = 0; c < 3; ++c) step[c] = (to[c] - from[c]) / n;

  std::vector<RgbColour> table;
  table.reserve(static_cast<std::size_t>(n) + 1);
  std::array<std::uint8_t, 3> bytes{};
  for (int i = 0; i <= n; ++i) {
    for (std::size_t c = 0; c < 3; ++c) {
      // A component going from 0 to 255 with n = 2 runs 127.5, 255, 382.5; the table gets 128, 255
      // and, by the clamp, 255 again.
      running[c] = std::clamp(running[c] + step[c], 0.0, 255.0);
      bytes[c] = static_cast<std::uint8_t>(sunrise::roundEven(running[c]));
    }
    table.push_back({bytes[0], bytes[1], bytes[2]});
  }
  return table;
}

}  // namespace sunrise
