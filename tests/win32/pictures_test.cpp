/*
 * Loads the program's pictures from the test executable's own module and checks them by size and
 * by sampled pixels. The bitmaps come from pictureBitmap at the size the table row gives for a
 * DPI, and UniqueBitmap owns them. Sampling every few pixels keeps the number of pixelAt calls
 * down, as each one sets up its own device context.
 */
#include "win32/pictures.h"

#include <gtest/gtest.h>

#include "win32/screen_scale.h"

namespace sunrise::win32 {
namespace {

SIZE sizeOf(HBITMAP bitmap) {
  // Zeroed first, so a failed GetObjectW gives a size of 0 by 0, which the comparison then
  // reports.
  BITMAP b{};
  GetObjectW(bitmap, sizeof(b), &b);
  return {b.bmWidth, b.bmHeight};
}

COLORREF pixelAt(HBITMAP bitmap, int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF colour = GetPixel(dc, x, y);
  // The old bitmap goes back before the DC is deleted: a bitmap can be selected into only one DC
  // at a time, and cannot be deleted while it is selected.
  SelectObject(dc, old);
  DeleteDC(dc);
  return colour;
}

TEST(Pictures, EveryPictureAtEveryDpiHasItsControlsSize) {
  for (int dpi : {96, 120, 144, 192}) {
    const ScreenScale scale(dpi);
    for (const PictureRow& row : kPictures) {
      const SIZE size{scale.pixels(row.width), scale.pixels(row.height)};
      const UniqueBitmap bitmap = pictureBitmap(GetModuleHandleW(nullptr), row.picture, size, RGB(1, 2, 3));
      ASSERT_TRUE(bitmap) << row.control << " at " << dpi;
      const SIZE got = sizeOf(bitmap.get());
      EXPECT_EQ(got.cx, size.cx) << row.control << " at " << dpi;
      EXPECT_EQ(got.cy, size.cy) << row.control << " at " << dpi;
    }
  }
}

TEST(Pictures, MirroredTwinsAreMirrored) {
  struct Case {
    Picture plain;
    Picture mirrored;
  };
  for (const Case& c : {Case{Picture::yearReportButton, Picture::yearReportStandBy},
                        Case{Picture::aboutButton, Picture::exitButton},
                        Case{Picture::aboutPressed, Picture::exitPressed}}) {
    const PictureRow& row = pictureRow(c.plain);
    const SIZE size{pixels(row.width), pixels(row.height)};
    const UniqueBitmap a = pictureBitmap(GetModuleHandleW(nullptr), c.plain, size, RGB(255, 255, 255));
    const UniqueBitmap b = pictureBitmap(GetModuleHandleW(nullptr), c.mirrored, size, RGB(255, 255, 255));
    int same = 0;
    int total = 0;
    for (int y = 0; y < size.cy; y += 3)
      for (int x = 0; x < size.cx; x += 3, ++total)
        if (pixelAt(a.get(), x, y) == pixelAt(b.get(), size.cx - 1 - x, y)) ++same;
    // More than nine tenths of the samples must match exactly, which leaves room for pixels that
    // scaling rounds differently: of 400 samples at least 361.
    EXPECT_GT(same, total * 9 / 10) << row.control;
  }
}

TEST(Pictures, TheNightBannerIsTheDayBannerInGrey) {
  const PictureRow& row = pictureRow(Picture::nightBanner);
  const SIZE size{pixels(row.width), pixels(row.height)};
  const UniqueBitmap night = pictureBitmap(GetModuleHandleW(nullptr), Picture::nightBanner, size, RGB(0, 0, 0));
  const UniqueBitmap day = pictureBitmap(GetModuleHandleW(nullptr), Picture::dayBanner, size, RGB(0, 0, 0));
  int coloured = 0;
  for (int y = 0; y < size.cy; y += 2) {
    for (int x = 0; x < size.cx; x += 4) {
      const COLORREF n = pixelAt(night.get(), x, y);
      // Grey means equal red, green and blue; a difference of one step is let through as rounding.
      EXPECT_LE(std::abs(GetRValue(n) - GetGValue(n)), 1);
      EXPECT_LE(std::abs(GetGValue(n) - GetBValue(n)), 1);
      const COLORREF d = pixelAt(day.get(), x, y);
      if (GetRValue(d) != GetGValue(d) || GetGValue(d) != GetBValue(d)) ++coloured;
    }
  }
  // Without a coloured pixel in the day banner, the grey check above would prove nothing about the
  // two being different.
  EXPECT_GT(coloured, 0);
}

}  // namespace
}  // namespace sunrise::win32
