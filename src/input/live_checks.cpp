/*
 * Warns about a field's text by comparing its leading value with the field's range in the table of
 * fields; an empty text counts as 0, which each range there includes.
 */
#include "input/live_checks.h"

#include "input/fields.h"
#include "input/text_number.h"

namespace sunrise {

std::optional<FieldWarning> liveCheck(Field field, std::string_view text) {
  const std::optional<LiveRange>& range = fieldRow(field).liveRange;
  if (!range || range->contains(leadingValue(text))) return std::nullopt;
  return FieldWarning{sunrise::text(range->firstLine), sunrise::text(range->secondLine)};
}

std::string warningText(const FieldWarning& warning) {
  std::string text(warning.firstLine);
  text += '\n';
  text += warning.secondLine;
  return text;
}

}  // namespace sunrise
