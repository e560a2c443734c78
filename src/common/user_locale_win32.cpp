#include "common/user_locale.h"

#include <windows.h>

#include <cstdlib>

namespace sunrise {

std::string numericLocaleName() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  if (GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) == 0) return {};
  std::string narrow;
  for (const wchar_t* c = name; *c != 0; ++c) narrow.push_back(static_cast<char>(*c));  // ASCII tags
  return narrow;
}

namespace {

// The decimal separator of the locale with this name (nullptr: the user's
// own setting), in UTF-8; "." when the system gives none.
std::string separatorOf(const wchar_t* locale) {
  wchar_t separator[8] = {};
  if (GetLocaleInfoEx(locale, LOCALE_SDECIMAL, separator, 8) == 0) return ".";
  char utf8[32] = {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, separator, -1, utf8, sizeof utf8, nullptr, nullptr);
  return length > 1 ? std::string(utf8) : std::string(".");
}

}  // namespace

std::string decimalSeparatorOfLocale(std::string_view localeName) {
  // "ru_RU.UTF-8@modifier": the language and the country are what count.
  localeName = localeName.substr(0, localeName.find_first_of(".@"));
  if (localeName.empty() || localeName == "C" || localeName == "POSIX") return ".";
  std::wstring wide(localeName.begin(), localeName.end());
  for (wchar_t& c : wide)
    if (c == L'_') c = L'-';
  return separatorOf(wide.c_str());
}

// The separator of the user's regional setting, which the user may have
// changed from the one of the locale.
std::string userDecimalSeparator() { return separatorOf(LOCALE_NAME_USER_DEFAULT); }

}  // namespace sunrise
