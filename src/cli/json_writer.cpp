#include "cli/json_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace sunrise {

namespace {

// The length of the UTF-8 sequence at the start of text (not empty, its
// first byte 0x80 or above), and whether it is well formed. An ill-formed
// one is as long as it goes well formed, at least its first byte: each
// such stretch becomes one U+FFFD.
struct Utf8Sequence {
  std::size_t length;
  bool wellFormed;
};

Utf8Sequence utf8Sequence(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t wanted = 0;
  // The second byte's range depends on the first: no overlong forms, no
  // surrogates, nothing above U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    wanted = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    wanted = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    wanted = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {1, false};
  }
  for (std::size_t k = 1; k < wanted; ++k) {
    if (k >= text.size()) return {k, false};
    const auto c = static_cast<unsigned char>(text[k]);
    if (c < low || c > high) return {k, false};
    low = 0x80;
    high = 0xBF;
  }
  return {wanted, true};
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The bytes that are not written as they are, or not before their UTF-8
// sequence is checked: the control characters, ", \ and all from 0x80.
constexpr std::array<bool, 256> kNotPlain = [] {
  std::array<bool, 256> table{};
  for (std::size_t c = 0; c < table.size(); ++c) table[c] = c < 0x20 || c == '"' || c == '\\' || c >= 0x80;
  return table;
}();

}  // namespace

void appendJsonEscaped(std::string& out, std::string_view text) {
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t copied = 0;  // text before this is in out already
  std::size_t i = 0;
  const auto flush = [&] { out.append(data + copied, i - copied); };
  while (i < size) {
    const auto c = static_cast<unsigned char>(data[i]);
    if (!kNotPlain[c]) {
      ++i;
      continue;
    }
    // A two-byte character (Cyrillic, °) at once.
    if (c >= 0xC2 && c <= 0xDF && size - i >= 2 && (static_cast<unsigned char>(data[i + 1]) & 0xC0) == 0x80) {
      i += 2;
      continue;
    }
    if (c >= 0x80) {
      const Utf8Sequence sequence = utf8Sequence(text.substr(i));
      if (!sequence.wellFormed) {
        flush();
        out += kReplacement;
        copied = i + sequence.length;
      }
      i += sequence.length;
      continue;
    }
    flush();
    out += '\\';
    switch (c) {
      case '"':
      case '\\':
        out += static_cast<char>(c);
        break;
      case '\b':
        out += 'b';
        break;
      case '\t':
        out += 't';
        break;
      case '\n':
        out += 'n';
        break;
      case '\f':
        out += 'f';
        break;
      case '\r':
        out += 'r';
        break;
      default: {
        constexpr std::string_view kHex = "0123456789abcdef";
        out += "u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
      }
    }
    copied = ++i;
  }
  flush();
}

void appendJsonDouble(std::string& out, double x) {
  if (!std::isfinite(x)) {
    out += "null";
    return;
  }
  // nlohmann's own conversion, which its dump calls.
  char buffer[64];
  const char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, x);
  out.append(buffer, static_cast<std::size_t>(end - buffer));
}

JsonWriter::JsonWriter(std::string& out, int indent) : out_(out), indent_(indent) {}

void JsonWriter::newLine(std::size_t depth) {
  out_ += '\n';
  out_.append(depth * static_cast<std::size_t>(indent_), ' ');
}

void JsonWriter::startItem() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (depth_ == 0) return;
  bool& filled = filled_[depth_ - 1];
  if (filled) out_ += ',';
  filled = true;
  if (indent_ >= 0) newLine(depth_);
}

JsonWriter& JsonWriter::beginObject() {
  startItem();
  if (depth_ == kMostDepth) throw std::length_error("JSON nested too deep");
  out_ += '{';
  filled_[depth_++] = false;
  return *this;
}

JsonWriter& JsonWriter::beginArray() {
  startItem();
  if (depth_ == kMostDepth) throw std::length_error("JSON nested too deep");
  out_ += '[';
  filled_[depth_++] = false;
  return *this;
}

void JsonWriter::endContainer(char close) {
  const bool filled = filled_[--depth_];
  if (filled && indent_ >= 0) newLine(depth_);
  out_ += close;
}

JsonWriter& JsonWriter::endObject() {
  endContainer('}');
  return *this;
}

JsonWriter& JsonWriter::endArray() {
  endContainer(']');
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
  startItem();
  afterKey_ = true;
  // A short name of plain characters, as the program's own are, goes in
  // one piece with its quotes and colon.
  char piece[64];
  const std::size_t size = name.size() + (indent_ >= 0 ? 4 : 3);
  if (size <= sizeof piece &&
      std::none_of(name.begin(), name.end(), [](char c) { return kNotPlain[static_cast<unsigned char>(c)]; })) {
    piece[0] = '"';
    std::copy(name.begin(), name.end(), piece + 1);
    piece[name.size() + 1] = '"';
    piece[name.size() + 2] = ':';
    piece[name.size() + 3] = ' ';
    out_.append(piece, size);
    return *this;
  }
  out_ += '"';
  appendJsonEscaped(out_, name);
  out_.append(indent_ >= 0 ? "\": " : "\":", indent_ >= 0 ? 3 : 2);
  return *this;
}

JsonWriter& JsonWriter::null() {
  startItem();
  out_.append("null", 4);
  return *this;
}

JsonWriter& JsonWriter::value(bool b) {
  startItem();
  if (b)
    out_.append("true", 4);
  else
    out_.append("false", 5);
  return *this;
}

JsonWriter& JsonWriter::value(double x) {
  startItem();
  appendJsonDouble(out_, x);
  return *this;
}

JsonWriter& JsonWriter::value(std::int64_t n) {
  startItem();
  char buffer[24];
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
  out_.append(buffer, static_cast<std::size_t>(end - buffer));
  return *this;
}

JsonWriter& JsonWriter::value(std::uint64_t n) {
  startItem();
  char buffer[24];
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
  out_.append(buffer, static_cast<std::size_t>(end - buffer));
  return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
  startItem();
  out_ += '"';
  appendJsonEscaped(out_, text);
  out_ += '"';
  return *this;
}

}  // namespace sunrise
