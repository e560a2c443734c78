/*
 * Both public functions run one loop that decodes a character at a time, then copies its bytes or
 * writes an escape. They differ only in whether a line feed passes through.
 */
#include "common/visible_text.h"

#include "common/utf8_character.h"

namespace sunrise {

namespace {

bool actsOnTheTerminal(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x061C || code == 0x200E || code == 0x200F ||
         (code >= 0x2028 && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

void appendEscape(std::string& out, char32_t code, bool asByte) {
  constexpr char kDigits[] = "0123456789abcdef";
  const int digits = asByte ? 2 : 4;
  out += asByte ? "\\x" : "\\u";
  // Highest hex digit first; four digits suffice, as the largest code escaped is U+2069.
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kDigits[(code >> shift) & 0xF];
}

std::string escaped(std::string_view text, bool keepLineFeeds) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::optional<Utf8Character> character = decodeUtf8(text);
    if (!character) {
      appendEscape(out, static_cast<unsigned char>(text[0]), true);
      // Only one byte is dropped, so decoding resumes at the very next one.
      text.remove_prefix(1);
      continue;
    }
    const char32_t code = character->code;
    if (actsOnTheTerminal(code) && !(keepLineFeeds && code == U'\n'))
      appendEscape(out, code, code < 0x80);
    else
      out.append(text.substr(0, character->length));
    text.remove_prefix(character->length);
  }
  return out;
}

}  // namespace

std::string visibleText(std::string_view text) { return escaped(text, false); }

std::string visibleLines(std::string_view text) { return escaped(text, true); }

}  // namespace sunrise
