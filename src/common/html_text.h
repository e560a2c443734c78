#pragma once

#include <string>
#include <string_view>

namespace sunrise {

// Text for HTML, in elements and in quoted attributes: &, <, >, " and '
// escaped. Inline, so that the build's own tools take it without the core.
inline std::string escapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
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
  return out;
}

}  // namespace sunrise
