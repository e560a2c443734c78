#include "window/controls.h"

#include <algorithm>
#include <cctype>

#include "common/settings.h"

namespace sunrise {

namespace {

bool sameName(std::string_view a, std::string_view b) {
  // With both end iterators std::equal also compares lengths, so "Arial" does not match "Arial
  // Black". The unsigned char parameters keep std::tolower defined for bytes above 127.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

}  // namespace

std::vector<std::string_view> metricTwins(std::string_view family) {
  if (sameName(family, "Times New Roman")) return {"Liberation Serif", "Tinos"};
  if (sameName(family, "Arial")) return {"Liberation Sans", "Arimo"};
  return {};
}

std::string aboutDescription() {
  // A contact sentence set when the program is built stands in for the
  // catalogue's own, in whatever language the texts show.
  const std::string_view contact = settings::kContactSentence;
  return std::string(text(Text::aboutDescription)) + std::string(contact.empty() ? text(Text::contactSentence) : contact);
}

}  // namespace sunrise
