#include "input/key_filters.h"

#include <array>
#include <utility>

#include "common/windows1251.h"
#include "input/fields.h"

namespace sunrise {

std::int16_t messageAnswer = 0;

namespace {

// Lower-case Cyrillic letters of Windows-1251 outside а-я, with their
// upper-case codes.
constexpr std::array<std::pair<std::int16_t, std::int16_t>, 15> kOtherCyrillic = {{
    {0x90, 0x80},  // ђ Ђ
    {0x83, 0x81},  // ѓ Ѓ
    {0x9A, 0x8A},  // љ Љ
    {0x9C, 0x8C},  // њ Њ
    {0x9D, 0x8D},  // ќ Ќ
    {0x9E, 0x8E},  // ћ Ћ
    {0x9F, 0x8F},  // џ Џ
    {0xA2, 0xA1},  // ў Ў
    {0xB3, 0xB2},  // і І
    {0xB4, 0xA5},  // ґ Ґ
    {0xB8, 0xA8},  // ё Ё
    {0xBA, 0xAA},  // є Є
    {0xBC, 0xA3},  // ј Ј
    {0xBE, 0xBD},  // ѕ Ѕ
    {0xBF, 0xAF},  // ї Ї
}};

// The steps every filter takes: upper-case the caller's code, then pass it
// on when it is in the set or is backspace.
std::int16_t filterBy(std::string_view set, std::int16_t& keyAscii) {
  keyAscii = upperCase1251(keyAscii);
  if (keyAscii == kBackspace) return keyAscii;
  for (char c : set)
    if (keyAscii == static_cast<unsigned char>(c)) return keyAscii;
  return 0;
}

bool isControl(std::int16_t code) { return code < 0x20 || code == 0x7F; }

// The code page's conversions, one object for the program.
Windows1251& codePage() {
  static Windows1251 converter;
  return converter;
}

}  // namespace

std::int16_t upperCase1251(std::int16_t code) {
  if ((code >= 'a' && code <= 'z') || (code >= 0xE0 && code <= 0xFF)) return static_cast<std::int16_t>(code - 0x20);
  for (const auto& [lower, upper] : kOtherCyrillic)
    if (code == lower) return upper;
  return code;
}

std::int16_t filterDigits(std::int16_t& keyAscii) { return filterBy("0123456789", keyAscii); }
std::int16_t filterSignedDigits(std::int16_t& keyAscii) { return filterBy("0123456789-", keyAscii); }
std::int16_t filterNS(std::int16_t& keyAscii) { return filterBy("NS", keyAscii); }
std::int16_t filterWE(std::int16_t& keyAscii) { return filterBy("WE", keyAscii); }
std::int16_t filterSummerTime(std::int16_t& keyAscii) { return filterBy("1", keyAscii); }
std::int16_t filterTwilight(std::int16_t& keyAscii) { return filterBy("67-", keyAscii); }

KeyFilter fieldFilter(Field field) { return fieldRow(field).filter; }

TypedCharacter filterTypedCharacter(Field field, std::string_view utf8) {
  const KeyFilter filter = fieldFilter(field);
  if (utf8.empty()) return {};
  // One character converts to one code; "?" marks a character the code page
  // lacks and extra codes mean several characters.
  const std::string codes = codePage().convert(utf8);
  if (codes.size() != 1 || (codes == "?" && utf8 != "?")) return {};
  std::int16_t keyAscii = static_cast<unsigned char>(codes[0]);
  const std::int16_t passed = filter(keyAscii);
  if (passed == 0) return {};
  return {passed, codePage().toUtf8(std::string(1, static_cast<char>(passed)))};
}

std::string filterPastedText(Field field, std::string_view utf8, std::size_t keptLength) {
  const KeyFilter filter = fieldFilter(field);
  const std::size_t maxLength = fieldRow(field).maxLength;
  std::size_t room = std::string::npos;
  if (maxLength != 0) room = keptLength < maxLength ? maxLength - keptLength : 0;
  std::string kept;
  for (char c : codePage().convertKnown(utf8)) {
    if (kept.size() >= room) break;
    std::int16_t keyAscii = static_cast<unsigned char>(c);
    if (isControl(keyAscii)) continue;
    if (filter(keyAscii) != 0) kept.push_back(static_cast<char>(keyAscii));
  }
  return codePage().toUtf8(kept);
}

}  // namespace sunrise
