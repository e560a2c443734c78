// Plays an arbitrary sequence of key presses and pastes into the input
// fields through their key filters, with each field's live check after
// every change of its text, as the window does. The input is read as
// steps: a byte whose value modulo 4 is the step, followed by its operands:
//   0 field: the field that has the focus (its number modulo 12)
//   1 hi lo: a key code (16 bits) through the field's filter
//   2 n bytes: the UTF-8 text of one key press (n modulo 8 bytes)
//   3 from count n bytes: a paste of n modulo 64 bytes over a selection
// The fuzzer stops on a crash, a sanitizer report, or a field that ends up
// holding a character its filter refuses or more than its length; a paste
// that filtering again would change; a key passed on that is not the
// upper-cased key; or a live check without its two lines.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "input/field_texts.h"
#include "input/fields.h"
#include "input/key_filters.h"
#include "input/live_checks.h"

namespace {

using namespace sunrise;

// What each field takes, by control number: the characters the field's
// filter lets through besides backspace.
constexpr std::string_view kTaken[12] = {"0123456789", "0123456789", "0123456789",  "0123456789",
                                         "0123456789", "0123456789-", "0123456789", "0123456789",
                                         "NS",         "WE",          "1",          "67-"};

struct Steps {
  std::string_view rest;
  bool empty() const { return rest.empty(); }
  std::uint8_t byte() {
    if (rest.empty()) return 0;
    const auto b = static_cast<std::uint8_t>(rest.front());
    rest.remove_prefix(1);
    return b;
  }
  std::string_view bytes(std::size_t n) {
    const std::string_view taken = rest.substr(0, n);
    rest.remove_prefix(taken.size());
    return taken;
  }
};

void checkField(std::size_t field, const std::string& text) {
  const FieldRow& info = kFields[field];
  if (info.maxLength != 0 && text.size() > info.maxLength) std::abort();
  for (char c : text)
    if (kTaken[field].find(c) == std::string_view::npos) std::abort();
  if (const auto warning = liveCheck(info.field, text)) {
    if (warning->firstLine.empty() || warning->secondLine.empty()) std::abort();
    if (warningText(*warning) != std::string(warning->firstLine) + "\n" + std::string(warning->secondLine))
      std::abort();
  }
}

void typeCode(std::size_t field, std::int16_t code, std::string& text) {
  const KeyFilter filter = fieldFilter(kFields[field].field);
  if (filter == nullptr) std::abort();
  std::int16_t keyAscii = code;
  const std::int16_t passed = filter(keyAscii);
  const std::int16_t upper = upperCase1251(code);
  if (keyAscii != upper || upperCase1251(upper) != upper) std::abort();
  if (passed != 0 && passed != keyAscii) std::abort();
  if (passed == 0 || passed == kBackspace) {
    if (passed == kBackspace && !text.empty()) text.pop_back();
    return;
  }
  if (passed < 0 || passed > 0xFF || kTaken[field].find(static_cast<char>(passed)) == std::string_view::npos)
    std::abort();
  if (kFields[field].maxLength == 0 || text.size() < kFields[field].maxLength) text.push_back(static_cast<char>(passed));
}

void typeText(std::size_t field, std::string_view utf8, std::string& text) {
  const TypedCharacter typed = filterTypedCharacter(kFields[field].field, utf8);
  if ((typed.code == 0) != typed.text.empty()) std::abort();
  if (typed.code == 0) return;
  if (typed.code == kBackspace) {
    if (!text.empty()) text.pop_back();
    return;
  }
  if (typed.text.size() != 1 || typed.text[0] != typed.code) std::abort();
  if (kTaken[field].find(typed.text[0]) == std::string_view::npos) std::abort();
  if (kFields[field].maxLength == 0 || text.size() < kFields[field].maxLength) text += typed.text;
}

void paste(std::size_t field, std::size_t from, std::size_t count, std::string_view utf8, std::string& text) {
  from = std::min(from, text.size());
  count = std::min(count, text.size() - from);
  const std::size_t kept = text.size() - count;
  const std::string taken = filterPastedText(kFields[field].field, utf8, kept);
  if (filterPastedText(kFields[field].field, taken, kept) != taken) std::abort();
  text.replace(from, count, taken);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::int16_t answerBefore = messageAnswer;
  Steps steps{std::string_view(reinterpret_cast<const char*>(data), size)};
  FieldTexts fields;
  std::size_t field = 0;
  while (!steps.empty()) {
    std::string& text = fields[kFields[field].field];
    switch (steps.byte() % 4) {
      case 0:
        field = steps.byte() % kFields.size();
        continue;
      case 1: {
        const auto high = static_cast<std::uint16_t>(steps.byte() << 8);
        const std::uint16_t code = high | steps.byte();
        typeCode(field, static_cast<std::int16_t>(code), text);
        break;
      }
      case 2:
        typeText(field, steps.bytes(steps.byte() % 8), text);
        break;
      case 3: {
        const std::size_t from = steps.byte();
        const std::size_t count = steps.byte();
        paste(field, from, count, steps.bytes(steps.byte() % 64), text);
        break;
      }
    }
    checkField(field, text);
  }
  // The filters and checks leave the message answer to the message boxes.
  if (messageAnswer != answerBefore) std::abort();
  return 0;
}
