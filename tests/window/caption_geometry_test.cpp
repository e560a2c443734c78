/*
 * Checks the pixel layout of a painted caption and the colour table that fills it. captionBand
 * turns a window width and the metrics into a band, its strips and the rectangles laid over them;
 * makeGradient gives one colour more than there are strips. The numbers follow from each other:
 * band width settles the strip count, and the count settles the strip width.
 */
#include "window/caption_geometry.h"

#include <gtest/gtest.h>

namespace sunrise {
namespace {

constexpr CaptionMetrics kClassic{19, 4, 18, 18};  // C, F, B, Bh

TEST(CaptionBand, SevenHundredPixelWindow) {
  const CaptionBand band = captionBand(700, kClassic, true);
  // The band is 700 - 56 = 644 wide and starts at 4, so it ends at 648. 644 / 8 is cut down to 80
  // strips, and 644 / 80 to a width of 8.
  EXPECT_EQ(band.bandWidth, 644);
  EXPECT_EQ(band.bandRight, 648);
  EXPECT_EQ(band.stripCount, 80);
  EXPECT_EQ(band.stripWidth, 8);
  ASSERT_EQ(band.strips.size(), 80u);
  for (int i = 0; i < 79; ++i) {
    EXPECT_EQ(band.strips[static_cast<std::size_t>(i)], (PixelRect{4 + 8 * i, 4, 12 + 8 * i, 22})) << "strip " << i;
  }
  // The 79 strips before it end at 4 + 632 = 636; the last runs on to 648, 12 wide, or the
  // division's remainder would stay unpainted.
  EXPECT_EQ(band.strips[79], (PixelRect{636, 4, 648, 22}));
  EXPECT_EQ(band.icon, (PixelRect{5, 5, 21, 21}));
  EXPECT_EQ(band.text, (PixelRect{26, 4, 646, 22}));
  EXPECT_EQ(band.copied, (PixelRect{4, 4, 648, 22}));
  EXPECT_EQ(band.excluded, (PixelRect{4, 4, 646, 22}));
  EXPECT_EQ(band.pictureHeight, 50);
}

// The height is the larger of 50 and F + C - 1: 48 + 4 - 1 = 51 and 60 + 8 - 1 = 67. It does not
// depend on the strips.
TEST(CaptionBand, OffScreenPictureReachesTheFootOfATallBand) {
  struct Case {
    CaptionMetrics metrics;
    int height;
  };
  for (const Case& c : {
           Case{{19, 4, 18, 18}, 50},
           Case{{47, 4, 18, 18}, 50},  // F + C - 1 = 50 exactly
           Case{{48, 4, 18, 18}, 51},
           Case{{60, 8, 40, 40}, 67},  // a large caption font at 144 dpi
       }) {
    EXPECT_EQ(captionBand(700, c.metrics, true).pictureHeight, c.height) << "C = " << c.metrics.captionHeight;
    EXPECT_EQ(captionBand(20, c.metrics, true).pictureHeight, c.height) << "no strips, C = " << c.metrics.captionHeight;
  }
}

TEST(CaptionBand, LastStripTakesTheRemainderAndTheTextStartsAtTheFrameWithoutAnIcon) {
  struct Case {
    int windowWidth;
    int n, d;
    PixelRect last;
  };
  for (const Case& c : {
           Case{701, 80, 8, {636, 4, 649, 22}},  // w = 645
           Case{707, 81, 8, {644, 4, 655, 22}},  // w = 651
           Case{70, 1, 14, {4, 4, 18, 22}},      // w = 14: one strip, the whole band
           Case{72, 2, 8, {12, 4, 20, 22}},      // w = 16
       }) {
    const CaptionBand band = captionBand(c.windowWidth, kClassic, false);
    EXPECT_EQ(band.stripCount, c.n) << c.windowWidth;
    EXPECT_EQ(band.stripWidth, c.d) << c.windowWidth;
    // Stops the test here on a wrong count, since back() on an empty vector is undefined.
    ASSERT_EQ(band.strips.size(), static_cast<std::size_t>(c.n)) << c.windowWidth;
    EXPECT_EQ(band.strips.back(), c.last) << c.windowWidth;
    for (std::size_t i = 1; i < band.strips.size(); ++i)
      EXPECT_EQ(band.strips[i].left, band.strips[i - 1].right) << c.windowWidth << " strip " << i;
    EXPECT_FALSE(band.hasIcon);
    EXPECT_EQ(band.text.left, 6) << c.windowWidth;
  }
}

// The widths give w = -56, 0 and 7, so a negative band must end like an empty one.
TEST(CaptionBand, TooNarrowForOneStripPaintsNothing) {
  for (int width : {0, 56, 63}) {  // w = width - 56, below 8
    const CaptionBand band = captionBand(width, kClassic, true);
    EXPECT_EQ(band.stripCount, 0) << width;
    EXPECT_TRUE(band.strips.empty()) << width;
    EXPECT_EQ(band.copied, PixelRect{}) << width;
    EXPECT_EQ(band.excluded, PixelRect{}) << width;
  }
}

TEST(MakeGradient, FromBlackStepsAwayFromTheStartAndEndsOneStepBeyond) {
  const std::vector<RgbColour> toBlue160 = makeGradient({0, 0, 0}, {0, 0, 160}, 80);
  ASSERT_EQ(toBlue160.size(), 81u);
  for (int i = 0; i <= 80; ++i)
    EXPECT_EQ(toBlue160[static_cast<std::size_t>(i)], (RgbColour{0, 0, static_cast<std::uint8_t>(2 * (i + 1))}))
        << "entry " << i;

  // A step of 1.25: the halves go to the even neighbour.
  const std::vector<RgbColour> toBlue100 = makeGradient({0, 0, 0}, {0, 0, 100}, 80);
  EXPECT_EQ(toBlue100[0].blue, 1);  // 1.25
  EXPECT_EQ(toBlue100[1].blue, 2);  // 2.5
  EXPECT_EQ(toBlue100[5].blue, 8);  // 7.5
  EXPECT_EQ(toBlue100[79].blue, 100);
}

TEST(MakeGradient, ComponentsStayWithinAByteAndEachFollowsItsOwnStep) {
  // Entry n is one step beyond the end colour: 255 + 255/4 and 0 - 32 are
  // held at the ends of the byte.
  const std::vector<RgbColour> table = makeGradient({0, 128, 255}, {255, 0, 128}, 4);
  // The steps are 63.75, -32 and -31.75, and entry i is the start plus i + 1 steps. Entry 4 is
  // thus 318.75, -32 and 96.25, stored as 255, 0 and 96.
  ASSERT_EQ(table.size(), 5u);
  EXPECT_EQ(table[0], (RgbColour{64, 96, 223}));  // 63.75, 96, 223.25
  EXPECT_EQ(table[3], (RgbColour{255, 0, 128}));
  EXPECT_EQ(table[4], (RgbColour{255, 0, 96}));
  // Without strips the table holds the end colour alone.
  EXPECT_EQ(makeGradient({0, 0, 0}, {1, 2, 3}, 0), (std::vector<RgbColour>{{1, 2, 3}}));
}

}  // namespace
}  // namespace sunrise
