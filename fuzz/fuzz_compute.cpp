// Feeds arbitrary field texts through the Compute command. The input is
// split at line feeds into the texts of Text1 to Text12 (missing ones are
// empty). A crash, a sanitizer report or a label showing "nan" or "inf"
// stops the fuzzer. Texts that fit their fields, as everything typed or
// pasted into the window does, must moreover give finite figures only (no
// "—" in place of a number); the texts are also tried cut to those lengths.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "field_input.h"
#include "input/fields.h"
#include "commands/compute_command.h"

namespace {

using namespace sunrise;

bool showsNonNumber(std::string_view text, bool fitsFields) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos) return true;
  return fitsFields && lower.find("—") != std::string::npos;
}

void check(const FieldTexts& fields, std::string_view separator) {
  const bool fits = fuzzing::fitsFields(fields);
  ResultWindow window;
  const ComputeRun run = runComputeCommand(fields, ObserverInput{}, separator, window);
  for (const ResultLabelRow& label : kResultLabels) {
    std::string text = window.*label.text;
    // The azimuth sentence repeats the latitude name as the user typed it.
    if (label.label == ResultLabel::azimuth && !fields.latitudeSide.empty()) {
      const std::size_t at = text.find(fields.latitudeSide);
      if (at != std::string::npos) text.erase(at, fields.latitudeSide.size());
    }
    if (showsNonNumber(text, fits)) std::abort();
  }
  if (run.prelude.accepted() && run.prelude.message) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  FieldTexts fields = fuzzing::fieldTextsOf(input);
  check(fields, ",");
  check(fields, ".");
  for (const FieldRow& field : kFields)
    if (field.maxLength != 0 && fields[field.field].size() > field.maxLength)
      fields[field.field].resize(field.maxLength);
  check(fields, ",");
  return 0;
}
