/*
 * Loads a picture's drawing from the resources, blends its transparency into a background colour
 * and fits it to the size asked for. Blending comes before scaling, because StretchBlt copies
 * colours without applying alpha. The result is owned by the caller and is empty when the drawing
 * can't be loaded or blended. If just the scaling can't be set up, the blended bitmap comes back
 * in its own size.
 */
#include "win32/pictures.h"

#include <cstdint>

#include "win32/resource_ids.h"

namespace sunrise::win32 {
namespace {

// A 32-bit bitmap of this size whose pixels can be written.
HBITMAP pixelBitmap(SIZE size, std::uint32_t** pixels) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = size.cx;
  info.bmiHeader.biHeight = -size.cy;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  *pixels = static_cast<std::uint32_t*>(bits);
  return bitmap;
}

// The drawing's pixels with their transparency laid on the background.
UniqueBitmap laidOn(HBITMAP drawing, COLORREF background) {
  // The loop below reads the pixels directly, four bytes each, so a bitmap of another depth or
  // without accessible bits is refused.
  BITMAP source{};
  if (GetObjectW(drawing, sizeof(source), &source) == 0 || source.bmBitsPixel != 32 || source.bmBits == nullptr)
    return {};
  const SIZE size{source.bmWidth, source.bmHeight};
  std::uint32_t* out = nullptr;
  UniqueBitmap result(pixelBitmap(size, &out));
  if (!result) return {};
  const auto* in = static_cast<const std::uint8_t*>(source.bmBits);
  // Blue, green, red: the order of the bytes in a 32-bit pixel, so that index c means the same
  // channel in back and in p.
  const int back[3] = {GetBValue(background), GetGValue(background), GetRValue(background)};
  for (int y = 0; y < size.cy; ++y) {
    // The bitmap of a resource is stored bottom row first.
    const std::uint8_t* row = in + static_cast<std::ptrdiff_t>(size.cy - 1 - y) * source.bmWidthBytes;
    for (int x = 0; x < size.cx; ++x) {
      const std::uint8_t* p = row + 4 * x;
      const int alpha = p[3];
      std::uint32_t pixel = 0;
      for (int c = 0; c < 3; ++c) {
        // A weighted mean, with 127 added to round to the nearest value. A channel of 200 with
        // alpha 128 over 240 gives (25600 + 30480 + 127) / 255 = 220. Alpha 0 gives the
        // background, 255 the drawing.
        const int mixed = (p[c] * alpha + back[c] * (255 - alpha) + 127) / 255;
        pixel |= static_cast<std::uint32_t>(mixed) << (8 * c);
      }
      out[static_cast<std::ptrdiff_t>(y) * size.cx + x] = pixel;
    }
  }
  return result;
}

}  // namespace

UniqueBitmap pictureBitmap(HINSTANCE instance, Picture picture, SIZE size, COLORREF background) {
  const PictureRow& row = pictureRow(picture);
  const SIZE natural{sunrise::pixels(row.width), sunrise::pixels(row.height)};
  const bool natural1x = size.cx == natural.cx && size.cy == natural.cy;
  // Two drawings per picture, side by side: the even offset for the natural size, the odd one for
  // other sizes. Picture value 3 uses offset 6 or 7.
  const int id = SUNRISE_PICTURE_BITMAPS + 2 * static_cast<int>(picture) + (natural1x ? 0 : 1);
  UniqueBitmap drawing(static_cast<HBITMAP>(
      LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (!drawing) return {};
  UniqueBitmap laid = laidOn(drawing.get(), background);
  if (!laid) return {};
  BITMAP laidSize{};
  GetObjectW(laid.get(), sizeof(laidSize), &laidSize);
  // A drawing that already has the right size is returned without a resampling that could blur it.
  if (laidSize.bmWidth == size.cx && laidSize.bmHeight == size.cy) return laid;

  std::uint32_t* ignored = nullptr;
  UniqueBitmap scaled(pixelBitmap(size, &ignored));
  UniqueMemoryDc from(CreateCompatibleDC(nullptr));
  UniqueMemoryDc to(CreateCompatibleDC(nullptr));
  if (!scaled || !from || !to) return laid;
  {
    // The block ends both selections before the contexts are deleted and the bitmap is handed out,
    // as a bitmap still selected in one context can't be selected into another.
    Selection fromBitmap(from.get(), laid.get());
    Selection toBitmap(to.get(), scaled.get());
    SetStretchBltMode(to.get(), HALFTONE);
    // HALFTONE stretching requires the brush origin to be set after the mode, or its brush pattern
    // may be misaligned.
    SetBrushOrgEx(to.get(), 0, 0, nullptr);
    StretchBlt(to.get(), 0, 0, size.cx, size.cy, from.get(), 0, 0, laidSize.bmWidth, laidSize.bmHeight, SRCCOPY);
  }
  return scaled;
}

}  // namespace sunrise::win32
