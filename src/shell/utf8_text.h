#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace sunrise::shell {

// The core speaks UTF-8 in std::string; the windows show QString.
inline QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string std8(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace sunrise::shell
