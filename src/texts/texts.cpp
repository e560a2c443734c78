#include "texts/texts.h"

#include <atomic>

#include "texts/tables.h"

namespace sunrise {

namespace {

std::atomic<Language> currentLanguage{Language::russian};

}  // namespace

Language language() { return currentLanguage.load(std::memory_order_relaxed); }

void setLanguage(Language language) { currentLanguage.store(language, std::memory_order_relaxed); }

std::optional<Language> languageFromName(std::string_view name) {
  if (name == "ru") return Language::russian;
  if (name == "en") return Language::english;
  return std::nullopt;
}

std::string_view languageName(Language language) { return language == Language::english ? "en" : "ru"; }

std::string_view text(Text key, Language language) {
  const std::size_t index = static_cast<std::size_t>(key);
  if (index >= kTextCount) return {};
  return (language == Language::english ? texts::kEnglish : texts::kRussian)[index];
}

std::string_view text(Text key) { return text(key, language()); }

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9' &&
        pattern[i + 2] == '}') {
      const std::size_t place = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (place < values.size()) out += values.begin()[place];
      i += 2;
      continue;
    }
    out += pattern[i];
  }
  return out;
}

std::string fill(Text key, std::initializer_list<std::string_view> values) { return fill(text(key), values); }

}  // namespace sunrise
