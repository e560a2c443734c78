#include "input/live_checks.h"

#include <limits>

#include "input/text_number.h"

namespace sunrise {

namespace {

// A field's range of values: from low to high, high itself included or not.
struct LiveCheck {
  std::string_view name;
  double low;
  double high;
  bool highIncluded;
  FieldWarning warning;
};

constexpr double kNoLowBound = -std::numeric_limits<double>::infinity();

constexpr LiveCheck kLiveChecks[] = {
    {"Text1", 0, 32, false, {"Полундра!", "В месяце не более 31 дня!"}},
    {"Text2", 0, 12, true, {"Карамба!", "В году 12 месяцев!"}},
    {"Text4", 0, 90, true, {"Гром и молния!", "Широта не может быть более 90 градусов!"}},
    {"Text5", 0, 180, true, {"Гром и молния!", "Долгота не может быть более 180 градусов!"}},
    {"Text6", -12, 12, true, {"Гром и молния!", "Часовой пояс не может быть более 12!"}},
    {"Text7", 0, 60, false, {"Три тысячи чертей!", "В 1 градусе не более 60 минут!"}},
    {"Text8", 0, 60, false, {"Гром и молния!", "В 1 градусе не более 60 минут!"}},
    {"Text11", kNoLowBound, 1, true, {"Карамба!", "Летом +1 час, не больше и не меньше!"}},
};

bool inRange(const LiveCheck& check, double value) {
  if (value < check.low) return false;
  return check.highIncluded ? value <= check.high : value < check.high;
}

}  // namespace

std::optional<FieldWarning> liveCheck(std::string_view fieldName, std::string_view text) {
  for (const LiveCheck& check : kLiveChecks) {
    if (check.name != fieldName) continue;
    if (inRange(check, leadingValue(text))) return std::nullopt;
    return check.warning;
  }
  return std::nullopt;
}

std::string warningText(const FieldWarning& warning) {
  std::string text(warning.firstLine);
  text += '\n';
  text += warning.secondLine;
  return text;
}

}  // namespace sunrise
