#include <gtest/gtest.h>

#include <algorithm>

#include "win32/labels.h"
#include "win32/screen_scale.h"
#include "win32/wide_text.h"

namespace sunrise::win32 {
namespace {

TEST(WideText, RoundTrips) {
  struct Case {
    std::string utf8;
    std::wstring utf16;
  };
  const Case cases[] = {
      {"", L""},
      {"Text1", L"Text1"},
      {"Восход солнца в 8 час 59 мин", L"Восход солнца в 8 час 59 мин"},
      {"МТ \"Фальмар-2008\"", L"МТ \"Фальмар-2008\""},
      {"№ пояса", L"\u2116 пояса"},
      {"\xF0\x9F\x8C\x85", L"\xD83C\xDF05"},  // beyond the basic plane: a surrogate pair
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wide(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(utf8(c.utf16), c.utf8) << c.utf8;
  }
}

// The window's two families, asked of a system that may lack them (a Wine
// prefix without Microsoft's fonts): the face given is the family itself
// or one with its widths, never whatever the font mapper falls back on.
TEST(WindowFonts, TheFaceGivenIsTheFamilyOrItsMetricTwin) {
  Fonts fonts;
  for (const wchar_t* family : {L"Times New Roman", L"Arial"}) {
    for (bool bold : {false, true}) {
      const std::wstring given = givenFace(fonts.font(utf8(family), 9.75, bold, false));
      std::vector<std::wstring> fitting{family};
      for (std::string_view twin : metricTwins(utf8(family))) fitting.push_back(wide(twin));
      EXPECT_NE(std::find(fitting.begin(), fitting.end(), given), fitting.end())
          << utf8(family) << (bold ? " bold" : "") << " is given as " << utf8(given);
    }
  }
}

TEST(ScreenScale, TwipsToPixelsAtEachDpi) {
  struct Case {
    int dpi;
    int twips;
    int pixels;
  };
  const Case cases[] = {
      {96, kMainClientWidth, 692},  {96, kMainClientHeight, 449},  {96, 4583, 305},   {96, 7, 0},
      {144, kMainClientWidth, 1038}, {144, kMainClientHeight, 674}, {144, 4583, 458}, {192, 10380, 1384},
      {120, 495, 41},
  };
  for (const Case& c : cases) EXPECT_EQ(ScreenScale(c.dpi).pixels(c.twips), c.pixels) << c.dpi << " " << c.twips;
}

TEST(ScreenScale, FontHeightsInPixelsOfTheDpi) {
  struct Case {
    int dpi;
    double points;
    int height;
  };
  const Case cases[] = {
      {96, 9.75, -13}, {96, 8.25, -11}, {96, 12, -16}, {96, 15.75, -21}, {96, 14.25, -19},
      {144, 9.75, -20}, {144, 8.25, -17}, {144, 12, -24}, {144, 15.75, -32},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScreenScale(c.dpi).fontHeight(c.points), c.height) << c.dpi << " " << c.points;
}

}  // namespace
}  // namespace sunrise::win32
