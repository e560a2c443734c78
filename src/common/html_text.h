#pragma once

#include <string>
#include <string_view>

namespace sunrise {

// Text for HTML, in elements and in quoted attributes: &, <, >, " and '
// escaped, into a string of its own or at the end of out. Inline, so that
// the build's own tools take it without the core.
inline void appendEscapedHtml(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
}

inline std::string escapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendEscapedHtml(out, text);
  return out;
}

}  // namespace sunrise
