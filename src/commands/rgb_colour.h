#pragma once

#include <cstdint>

namespace sunrise {

// A colour by its red, green and blue bytes: the colours of the windows'
// texts and pictures and of the caption's strips.
struct RgbColour {
  std::uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const RgbColour&) const = default;
};

}  // namespace sunrise
