#pragma once

#include <string>
#include <string_view>

// The user's regional settings, read alike by every face, so that the
// window and the command line show numbers the same way (and so name the
// same report file).
namespace sunrise {

// The decimal separator of the user's regional settings: "," under Russian
// settings, "." under English ones or none. On Linux it follows the
// locale named by LC_ALL, LC_NUMERIC or LANG (the first that is set), by
// the locale's own rules, also when the C library has no such locale
// installed; on Windows it is the system's regional setting.
std::string userDecimalSeparator();

// The decimal separator of a locale named as in LANG ("ru_RU.UTF-8",
// "de_DE@euro", "C"); "." for C, POSIX, an empty name or a language
// unknown to the locale data.
std::string decimalSeparatorOfLocale(std::string_view localeName);

// The locale that governs numbers, by the environment's usual precedence:
// LC_ALL, then LC_NUMERIC, then LANG; empty when none is set.
std::string numericLocaleName();

}  // namespace sunrise
