/*
 * Takes the name of the locale that governs numbers from the environment and asks ICU for its
 * decimal separator. The user's separator chains the two steps, and a dot stands in whenever the
 * lookup yields nothing.
 */
#include "common/user_locale.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstdlib>

namespace sunrise {

std::string numericLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    // A variable set to an empty text counts as unset, so the search goes on to the next one.
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

std::string decimalSeparatorOfLocale(std::string_view localeName) {
  // "ru_RU.UTF-8@modifier": the language and the country are what count.
  const std::string name(localeName.substr(0, localeName.find_first_of(".@")));
  if (name.empty() || name == "C" || name == "POSIX") return ".";
  UErrorCode status = U_ZERO_ERROR;
  const icu::DecimalFormatSymbols symbols(icu::Locale(name.c_str()), status);
  if (U_FAILURE(status)) return ".";
  std::string separator;
  symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol).toUTF8String(separator);
  return separator.empty() ? "." : separator;
}

std::string userDecimalSeparator() { return decimalSeparatorOfLocale(numericLocaleName()); }

}  // namespace sunrise
