#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sunrise {

// The usage error for the text of --decimal-sep, or none when it can serve:
// one character that cannot be read as part of a number or of a path. So
// no digit, minus or dash (any of the dashes of the Unicode character
// database), no space (any of its spaces, the no-break ones too), no letter
// or combining mark, no control or other invisible character, and none of the characters that separate a path or
// that a file name cannot hold on Windows (/ \ : * ? " < > |), since the
// separator also goes into the year report's file name.
std::optional<std::string> decimalSeparatorError(std::string_view utf8);

}  // namespace sunrise
