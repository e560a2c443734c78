#pragma once

#include <cstddef>
#include <optional>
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

// One well-formed UTF-8 character: its code and how many bytes it takes.
struct Utf8Character {
  char32_t code;
  std::size_t length;
};

// The well-formed UTF-8 character at the start of a text; none when the
// text is empty or starts otherwise: a stray continuation byte, a sequence
// cut short, an overlong form, a surrogate or a code above U+10FFFF.
inline std::optional<Utf8Character> decodeUtf8(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return Utf8Character{lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t smallest = 0;
  if (lead >= 0xC2 && lead < 0xE0) {
    length = 2;
    code = lead & 0x1F;
    smallest = 0x80;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3;
    code = lead & 0x0F;
    smallest = 0x800;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    length = 4;
    code = lead & 0x07;
    smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (byte & 0x3F);
  }
  if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  return Utf8Character{code, length};
}

}  // namespace sunrise
