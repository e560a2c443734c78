/*
 * Keeps the current language in one atomic, looks texts up by key in the Russian or English table,
 * and fills numbered places in a pattern with values. The overloads that take no language read the
 * atomic at every call, so a change of language shows only in texts fetched afterwards.
 */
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
  appendFilled(out, pattern, [&](int place) {
    // Places count from 1: place 2 takes values.begin()[1], and a place beyond the values given
    // adds nothing.
    if (static_cast<std::size_t>(place) <= values.size()) out += values.begin()[place - 1];
  });
  return out;
}

std::string fill(Text key, std::initializer_list<std::string_view> values) { return fill(text(key), values); }

}  // namespace sunrise
