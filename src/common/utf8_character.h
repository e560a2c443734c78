#pragma once

#include <cstddef>
#include <string_view>

namespace sunrise {

// Length of the UTF-8 character at the start of a non-empty text, as far
// as its bytes are well formed; a stray byte, or a sequence cut short,
// counts as one. The conversions skip an unconvertible character by it.
inline std::size_t utf8CharacterLength(std::string_view text) {
  const auto isContinuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t wanted = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  std::size_t length = 1;
  while (length < wanted && length < text.size() && isContinuation(text[length])) ++length;
  return length == wanted ? length : 1;
}

}  // namespace sunrise
