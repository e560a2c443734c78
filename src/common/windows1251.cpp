#include "common/windows1251.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

#include "common/utf8_character.h"

namespace sunrise {

namespace {

const auto kNoConverter = reinterpret_cast<void*>(static_cast<std::intptr_t>(-1));

// Runs the whole text through the converter. A character the target lacks,
// or input that is not well formed, is replaced by marker (or left out when
// marker is empty); one character is skipped, or one byte of a single-byte
// source.
std::string convertAll(void* handle, std::string_view in, std::size_t outPerIn, bool utf8Source,
                       std::string_view marker) {
  const auto converter = static_cast<iconv_t>(handle);
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  // outPerIn bytes for every byte of the input is the most the target can
  // take, so the whole text converts without a buffer running full.
  std::string out(in.size() * outPerIn, '\0');
  char* inPtr = const_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  char* outPtr = out.data();
  std::size_t outLeft = out.size();
  while (inLeft > 0) {
    if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) break;  // cannot happen, see above
    std::size_t skip = utf8Source ? utf8CharacterLength(std::string_view(inPtr, inLeft)) : 1;
    if (skip > inLeft) skip = inLeft;
    inPtr += skip;
    inLeft -= skip;
    for (char c : marker) {
      *outPtr++ = c;
      --outLeft;
    }
  }
  out.resize(out.size() - outLeft);
  return out;
}

// The characters that every code page shares with UTF-8, for a system whose
// iconv has no Windows-1251: digits and Latin letters still get through.
std::string asciiOnly(std::string_view text) {
  std::string out;
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x80) out.push_back(c);
  return out;
}

}  // namespace

Windows1251::Windows1251()
    : toCodePage_(iconv_open("WINDOWS-1251", "UTF-8")), fromCodePage_(iconv_open("UTF-8", "WINDOWS-1251")) {}

Windows1251::~Windows1251() {
  if (toCodePage_ != kNoConverter) iconv_close(static_cast<iconv_t>(toCodePage_));
  if (fromCodePage_ != kNoConverter) iconv_close(static_cast<iconv_t>(fromCodePage_));
}

std::string Windows1251::convert(std::string_view utf8) {
  if (toCodePage_ == kNoConverter) return std::string(utf8);
  return convertAll(toCodePage_, utf8, 1, true, "?");
}

std::string Windows1251::convertKnown(std::string_view utf8) {
  if (toCodePage_ == kNoConverter) return asciiOnly(utf8);
  return convertAll(toCodePage_, utf8, 1, true, "");
}

std::string Windows1251::toUtf8(std::string_view codes) {
  if (fromCodePage_ == kNoConverter) return asciiOnly(codes);
  // No character of the code page takes more than three bytes in UTF-8.
  return convertAll(fromCodePage_, codes, 3, false, "");
}

}  // namespace sunrise
