#include "texts/texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace sunrise {
namespace {

// The places "{1}" … "{9}" a text has.
std::set<char> placesOf(std::string_view text) {
  std::set<char> places;
  for (std::size_t i = 0; i + 2 < text.size(); ++i)
    if (text[i] == '{' && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}') places.insert(text[i + 1]);
  return places;
}

bool hasCyrillic(std::string_view text) {
  // The UTF-8 lead bytes of U+0400 … U+04FF.
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0xD0 && static_cast<unsigned char>(c) <= 0xD3) return true;
  return false;
}

// The texts that are Russian in English too: the language's menu item
// names both languages, and the report's file name is the same for both.
bool russianInEnglish(Text key) { return key == Text::languageCommand || key == Text::reportFileName; }

TEST(Texts, EveryKeyHasItsTextInBothLanguagesWithTheSamePlaces) {
  for (std::size_t i = 1; i < kTextCount; ++i) {
    const Text key = static_cast<Text>(i);
    const std::string_view russian = text(key, Language::russian);
    const std::string_view english = text(key, Language::english);
    EXPECT_FALSE(russian.empty()) << i;
    EXPECT_FALSE(english.empty()) << russian;
    EXPECT_EQ(placesOf(russian), placesOf(english)) << russian << " / " << english;
    if (!russianInEnglish(key)) EXPECT_FALSE(hasCyrillic(english)) << english;
  }
  EXPECT_TRUE(text(Text::none, Language::russian).empty());
  EXPECT_TRUE(text(Text::none, Language::english).empty());
}

TEST(Texts, TheLanguageIsRussianUntilSetAndFollowsTheSetting) {
  EXPECT_EQ(language(), Language::russian);
  EXPECT_EQ(text(Text::polarNight), "Полярная ночь!");
  setLanguage(Language::english);
  EXPECT_EQ(text(Text::polarNight), "Polar night!");
  setLanguage(Language::russian);
  EXPECT_EQ(text(Text::polarNight), "Полярная ночь!");
}

TEST(Texts, LanguagesAreNamedAsTheCommandLineWritesThem) {
  EXPECT_EQ(languageFromName("ru"), Language::russian);
  EXPECT_EQ(languageFromName("en"), Language::english);
  for (const char* other : {"", "RU", "En", "english", "de", "ru "}) EXPECT_EQ(languageFromName(other), std::nullopt);
  EXPECT_EQ(languageName(Language::russian), "ru");
  EXPECT_EQ(languageName(Language::english), "en");
}

TEST(Texts, FillPutsEachValueInItsPlace) {
  const struct {
    const char* pattern;
    const char* filled;
  } cases[] = {
      {"{1} час {2} мин", "8 час 59 мин"},
      {"{2} after {1}", "59 after 8"},
      {"{1}={1}", "8=8"},
      {"no places", "no places"},
      {"{3} is missing", " is missing"},
      {"{0} {x} {1", "{0} {x} {1"},
      {"ends in {", "ends in {"},
      {"{1}}", "8}"},
  };
  for (const auto& c : cases) EXPECT_EQ(fill(c.pattern, {"8", "59"}), c.filled) << c.pattern;
  // A value is put as it is, even when it looks like a place.
  EXPECT_EQ(fill("{1}{2}", {"{2}", "x"}), "{2}x");
}

}  // namespace
}  // namespace sunrise
