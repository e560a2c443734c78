// The painted caption on a real top-level window, read back pixel by pixel
// from the window's context: the strips in the colours of the table, the
// icon's colour image at the black end, the title in white ending in an
// ellipsis, the frame and the caption buttons still the system's, and the
// band following activation, resizing and restoring. It needs a desktop on
// which the system draws the frame (under Wine its virtual desktop), and
// runs alone in its process, as the painter serves one window a process.
#include "win32/caption_painter.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "window/caption_geometry.h"

namespace sunrise::win32 {
namespace {

const wchar_t kClassName[] = L"SunriseCaptionTest";
// Leading spaces, which the caption leaves out, and far more than fits.
const std::wstring kLongTitle =
    L"   Мореходные таблицы \"Фальмар - 2008\": восход и заход Солнца, сумерки гражданские, навигационные и "
    L"астрономические, азимуты восхода и захода, кульминация — для штурманов всех широт";

CaptionMetrics systemMetrics() {
  return {GetSystemMetrics(SM_CYCAPTION), GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CXSIZE),
          GetSystemMetrics(SM_CYSIZE)};
}

RgbColour toRgb(COLORREF c) { return {GetRValue(c), GetGValue(c), GetBValue(c)}; }

std::string text(RgbColour c) {
  std::ostringstream out;
  out << '(' << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ')';
  return out.str();
}

bool isWhite(RgbColour c) { return c.red > 200 && c.green > 200 && c.blue > 200; }

// Handles the window's messages for a while, so that what activation,
// resizing or showing set off is painted.
void settle(DWORD milliseconds = 300) {
  const DWORD start = GetTickCount();
  MSG message;
  while (GetTickCount() - start < milliseconds) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  }
}

// A picture read from a context: the whole window as its context holds
// it, frame and caption included, or what was drawn off screen.
class Picture {
 public:
  explicit Picture(HWND window) {
    RECT outer{};
    GetWindowRect(window, &outer);
    HDC windowDc = GetWindowDC(window);
    read(windowDc, outer.right - outer.left, outer.bottom - outer.top);
    ReleaseDC(window, windowDc);
  }
  Picture(HDC dc, int width, int height) { read(dc, width, height); }
  int width() const { return width_; }
  RgbColour at(int x, int y) const {
    const std::uint32_t p = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                    static_cast<std::size_t>(x)];
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)};
  }

 private:
  void read(HDC dc, int width, int height) {
    width_ = width;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    pixels_.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
  }

  int width_ = 0;
  std::vector<std::uint32_t> pixels_;
};

// The system's caption font, in bold or in its own weight.
HFONT captionFont(bool bold) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) return nullptr;
  if (bold) metrics.lfCaptionFont.lfWeight = FW_BOLD;
  return CreateFontIndirectW(&metrics.lfCaptionFont);
}

// The title drawn in white on black as the caption draws it, in one line
// in the text's place, ending in an ellipsis when it does not fit.
Picture drawnTitle(const std::wstring& title, const PixelRect& place, int width, bool bold) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, place.bottom);
  HGDIOBJ previousBitmap = SelectObject(memory, bitmap);
  RECT all{0, 0, width, place.bottom};
  FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  HFONT font = captionFont(bold);
  HGDIOBJ previousFont = SelectObject(memory, font);
  SetBkMode(memory, TRANSPARENT);
  SetTextColor(memory, RGB(255, 255, 255));
  RECT text{place.left, place.top, place.right, place.bottom};
  DrawTextW(memory, title.c_str(), static_cast<int>(title.size()), &text,
            DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  Picture picture(memory, width, place.bottom);
  SelectObject(memory, previousFont);
  DeleteObject(font);
  SelectObject(memory, previousBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return picture;
}

// The first and the last column from `from` on, up to `to`, with white in
// the rows of the place.
std::pair<int, int> whiteColumns(const Picture& picture, const PixelRect& place, int from, int to) {
  int first = -1, last = -1;
  for (int x = from; x < to; ++x)
    for (int y = place.top; y < place.bottom; ++y)
      if (isWhite(picture.at(x, y))) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

// The colour of the icon's image at (x, y) of its B - 2 by Bh - 2 pixels;
// its 4 × 4 corner at the bottom right is transparent, with black stored
// in the image there.
RgbColour iconColour(int x, int y, int width, int height) {
  if (x >= width - 4 && y >= height - 4) return {0, 0, 0};
  return {static_cast<std::uint8_t>(40 + 8 * x), static_cast<std::uint8_t>(230 - 8 * y), 90};
}

HICON makeIcon(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const int stride = (width * 3 + 3) / 4 * 4;
  auto* bytes = static_cast<std::uint8_t*>(bits);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const RgbColour c = iconColour(x, y, width, height);
      std::uint8_t* p = bytes + y * stride + x * 3;
      p[0] = c.blue, p[1] = c.green, p[2] = c.red;
    }
  // The mask: 0 opaque, 1 transparent, in rows of whole 16-bit words.
  const int maskStride = (width + 15) / 16 * 2;
  std::vector<std::uint8_t> maskBits(static_cast<std::size_t>(maskStride * height), 0);
  for (int y = height - 4; y < height; ++y)
    for (int x = width - 4; x < width; ++x)
      maskBits[static_cast<std::size_t>(y * maskStride + x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
  HBITMAP mask = CreateBitmap(width, height, 1, 1, maskBits.data());
  ICONINFO iconInfo{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&iconInfo);
  DeleteObject(mask);
  DeleteObject(colour);
  return icon;
}

// The windows' own procedure: the system's, but with no least size, so
// that a window can be made narrower than its caption buttons.
LRESULT CALLBACK testWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETMINMAXINFO) {
    reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {1, 1};
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// A window of the main window's kind: a fixed frame, a caption with the
// system menu and the minimise button.
HWND makeWindow(const wchar_t* title, int x, int y) {
  return CreateWindowExW(0, kClassName, title, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, x, y,
                         700, 240, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// With SUNRISE_CAPTION_READY naming a file, the window is shown active and
// then inactive beside another, each time until that file, made to say
// which, is removed again: time for a screenshot.
void holdForScreenshots(HWND window) {
  const char* ready = std::getenv("SUNRISE_CAPTION_READY");
  if (!ready) return;
  HWND other = makeWindow(L"Другое окно", 140, 320);
  ShowWindow(other, SW_SHOWNOACTIVATE);
  for (HWND active : {window, other}) {
    SetForegroundWindow(active);
    settle();
    if (FILE* file = std::fopen(ready, "w")) {
      std::fputs(active == window ? "active\n" : "inactive\n", file);
      std::fclose(file);
    }
    for (int waited = 0; waited < 300; ++waited) {
      settle(100);
      if (FILE* file = std::fopen(ready, "r")) {
        std::fclose(file);
      } else {
        break;
      }
    }
  }
  DestroyWindow(other);
}

class CaptionWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const CaptionMetrics m = systemMetrics();
    icon = makeIcon(m.buttonWidth - 2, m.buttonHeight - 2);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = testWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    windowClass.hIcon = icon;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClassW(&windowClass);
    window = makeWindow(kLongTitle.c_str(), 40, 40);
    hookCaption(window);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    settle();
  }

  static void TearDownTestSuite() {
    holdForScreenshots(window);
    DestroyWindow(window);
    DestroyIcon(icon);
  }

  void activate(HWND which) {
    SetForegroundWindow(which);
    SetActiveWindow(which);
    settle();
  }

  // Every pixel of the band's top and bottom rows, in the colour of its
  // strip, from the left frame to the right end of what the frame's own
  // painting leaves alone (the band's last two columns are the frame's
  // again after each paint of the frame).
  static void expectBand(const Picture& picture, COLORREF captionColour, const char* state) {
    const CaptionMetrics m = systemMetrics();
    const CaptionBand band = captionBand(picture.width(), m, true);
    ASSERT_GT(band.stripCount, 0);
    const std::vector<RgbColour> colours = makeGradient({0, 0, 0}, toRgb(captionColour), band.stripCount);
    const int F = m.frameWidth;
    int wrong = 0;
    for (int y : {F, F + m.captionHeight - 2}) {
      for (int x = F; x < band.excluded.right; ++x) {
        const std::size_t strip = static_cast<std::size_t>(std::min((x - F) / band.stripWidth, band.stripCount - 1));
        const RgbColour got = picture.at(x, y);
        if (got != colours[strip] && ++wrong <= 8) {
          ADD_FAILURE() << state << ": (" << x << ", " << y << ") in strip " << strip << " is " << text(got)
                        << ", not " << text(colours[strip]);
        }
      }
    }
    EXPECT_EQ(wrong, 0) << state << ": pixels off the colour table";

    // The first strip one step from black, the last one the caption colour.
    const RgbColour first = picture.at(F + 1, F), last = picture.at(band.excluded.right - 1, F);
    const int step = 255 / band.stripCount + 1;
    EXPECT_LE(first.red, step) << state;
    EXPECT_LE(first.green, step) << state;
    EXPECT_LE(first.blue, step) << state;
    EXPECT_EQ(last, toRgb(captionColour)) << state;
  }

  static HICON icon;
  static HWND window;
};

HICON CaptionWindow::icon = nullptr;
HWND CaptionWindow::window = nullptr;

TEST_F(CaptionWindow, ActiveBandRunsFromBlackToTheActiveCaptionColour) {
  activate(window);
  ASSERT_EQ(GetActiveWindow(), window);
  expectBand(Picture(window), GetSysColor(COLOR_ACTIVECAPTION), "active");
}

TEST_F(CaptionWindow, BandFollowsActivationToTheInactiveColourAndBack) {
  ASSERT_NE(GetSysColor(COLOR_ACTIVECAPTION), GetSysColor(COLOR_INACTIVECAPTION));
  HWND other = makeWindow(L"Другое окно", 120, 300);
  ShowWindow(other, SW_SHOW);
  activate(other);
  ASSERT_EQ(GetActiveWindow(), other);
  expectBand(Picture(window), GetSysColor(COLOR_INACTIVECAPTION), "inactive");

  activate(window);
  ASSERT_EQ(GetActiveWindow(), window);
  expectBand(Picture(window), GetSysColor(COLOR_ACTIVECAPTION), "active again");
  DestroyWindow(other);
  settle();
}

TEST_F(CaptionWindow, IconsColourImageAtTheBlackEndItsTransparentCornerBlack) {
  activate(window);
  const CaptionMetrics m = systemMetrics();
  const Picture picture(window);
  const int left = m.frameWidth + 1, top = m.frameWidth + 1;
  const int width = m.buttonWidth - 2, height = m.buttonHeight - 2;
  int wrong = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const RgbColour want = iconColour(x, y, width, height), got = picture.at(left + x, top + y);
      if (got != want && ++wrong <= 8)
        ADD_FAILURE() << "icon (" << x << ", " << y << ") is " << text(got) << ", not " << text(want);
    }
  EXPECT_EQ(wrong, 0);
}

TEST_F(CaptionWindow, TitleInWhiteFromTheTextStartEndsInAnEllipsisBeforeTheButtons) {
  activate(window);
  const CaptionMetrics m = systemMetrics();
  const Picture picture(window);
  const CaptionBand band = captionBand(picture.width(), m, true);
  const PixelRect& t = band.text;

  const auto [first, last] = whiteColumns(picture, t, band.icon.right, band.excluded.right);
  ASSERT_GE(first, 0) << "no title";
  // The leading spaces are left out: the first letter starts at the text's left.
  EXPECT_GE(first, t.left);
  EXPECT_LE(first, t.left + 3);
  // The title runs up to the text's right end and stops there.
  EXPECT_LT(last, t.right);
  EXPECT_GT(last, t.right - 20);

  // The ellipsis: its three dots are white only in a row or three, where a
  // cut letter would be white from top to foot.
  HDC screen = GetDC(nullptr);
  HFONT font = captionFont(true);
  HGDIOBJ previous = SelectObject(screen, font);
  SIZE dots{}, letter{};
  GetTextExtentPoint32W(screen, L"...", 3, &dots);
  GetTextExtentPoint32W(screen, L"Ш", 1, &letter);
  SelectObject(screen, previous);
  DeleteObject(font);
  ReleaseDC(nullptr, screen);
  int tallest = 0;
  for (int x = last - dots.cx + 3; x <= last; ++x) {
    int rows = 0;
    for (int y = t.top; y < t.bottom; ++y) rows += isWhite(picture.at(x, y)) ? 1 : 0;
    tallest = std::max(tallest, rows);
  }
  EXPECT_GT(tallest, 0);
  EXPECT_LE(tallest, std::max(3, static_cast<int>(letter.cy) / 4)) << "the title's end is not an ellipsis";

  // In the caption font in bold the title ends where the same title,
  // without its leading spaces, drawn in that font ends.
  const std::wstring shown = kLongTitle.substr(kLongTitle.find_first_not_of(L' '));
  const int bold = whiteColumns(drawnTitle(shown, t, picture.width(), true), t, t.left, t.right).second;
  const int regular = whiteColumns(drawnTitle(shown, t, picture.width(), false), t, t.left, t.right).second;
  EXPECT_NEAR(last, bold, 1) << "in the regular weight it would end at " << regular;
}

TEST_F(CaptionWindow, FrameAndCaptionButtonsStayTheSystems) {
  activate(window);
  const CaptionMetrics m = systemMetrics();
  const Picture picture(window);
  const CaptionBand band = captionBand(picture.width(), m, true);
  const RgbColour face = toRgb(GetSysColor(COLOR_BTNFACE));
  // The buttons' faces right of the band.
  int faces = 0, all = 0;
  for (int x = band.bandRight + 2; x < picture.width() - m.frameWidth; ++x)
    for (int y = m.frameWidth + 2; y < m.frameWidth + m.captionHeight - 3; ++y, ++all)
      if (picture.at(x, y) == face) ++faces;
  EXPECT_GT(faces, all / 3) << faces << " of " << all << " pixels of the caption buttons are the face colour";
  // The frame at the band's left is not the band's.
  const std::vector<RgbColour> colours =
      makeGradient({0, 0, 0}, toRgb(GetSysColor(COLOR_ACTIVECAPTION)), band.stripCount);
  EXPECT_NE(picture.at(0, m.frameWidth + 2), colours[0]);
  EXPECT_NE(picture.at(m.frameWidth - 1, m.frameWidth + 2), colours[0]);
}

TEST_F(CaptionWindow, ResizingPaintsTheNewBandAtOnce) {
  activate(window);
  const CaptionMetrics m = systemMetrics();
  for (int width : {760, 643, 700}) {
    // Magenta over the caption, then a resize the system does not repaint.
    HDC dc = GetWindowDC(window);
    HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
    RECT caption{0, 0, 2000, m.frameWidth + m.captionHeight};
    FillRect(dc, &caption, magenta);
    DeleteObject(magenta);
    ReleaseDC(window, dc);
    SetWindowPos(window, nullptr, 0, 0, width, 240,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    const Picture picture(window);
    ASSERT_EQ(picture.width(), width);
    expectBand(picture, GetSysColor(COLOR_ACTIVECAPTION), ("resized to " + std::to_string(width)).c_str());
  }
  settle();
}

TEST_F(CaptionWindow, BandTooNarrowForAStripPaintsNothingAndComesBackWhenWider) {
  activate(window);
  const CaptionMetrics m = systemMetrics();
  // w = W - 2F - 3B + 6 below 8: no strip fits.
  const int narrow = 2 * m.frameWidth + 3 * m.buttonWidth - 6 + 4;
  SetWindowPos(window, nullptr, 0, 0, narrow, 240, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  settle();
  RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  SendMessageW(window, WM_NCACTIVATE, TRUE, 0);
  const Picture picture(window);
  ASSERT_EQ(picture.width(), narrow);
  // Nothing of the band: the frame's own caption, which is not black.
  EXPECT_NE(picture.at(m.frameWidth, m.frameWidth + m.captionHeight - 2), (RgbColour{0, 0, 0}));
  DWORD_PTR answer = 0;
  EXPECT_NE(SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer), 0);

  SetWindowPos(window, nullptr, 0, 0, 700, 240, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  settle();
  expectBand(Picture(window), GetSysColor(COLOR_ACTIVECAPTION), "wide again");
}

TEST_F(CaptionWindow, MinimisedAndRestoredShowsTheBandAgain) {
  ShowWindow(window, SW_MINIMIZE);
  settle();
  ShowWindow(window, SW_RESTORE);
  activate(window);
  ASSERT_FALSE(IsIconic(window));
  expectBand(Picture(window), GetSysColor(COLOR_ACTIVECAPTION), "restored");
}

TEST_F(CaptionWindow, SecondHookChangesNothing) {
  HWND other = makeWindow(L"Другое окно", 120, 300);
  const LONG_PTR mine = GetWindowLongPtrW(window, GWLP_WNDPROC);
  const LONG_PTR theirs = GetWindowLongPtrW(other, GWLP_WNDPROC);
  ASSERT_NE(mine, theirs);
  hookCaption(other);
  hookCaption(window);
  EXPECT_EQ(GetWindowLongPtrW(other, GWLP_WNDPROC), theirs);
  EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), mine);
  DestroyWindow(other);
}

// How far the system's table of GDI objects is in use: the highest index
// part of the handles of a few thousand new objects, more than the table
// has free places below its end. Where the system gives freed places out
// again before new ones, as Wine does, it stays put while paints give back
// what they make, and grows by each object they keep.
int tableInUse() {
  std::vector<HBRUSH> probes(4000);
  int highest = 0;
  for (HBRUSH& probe : probes) {
    probe = CreateSolidBrush(RGB(1, 2, 3));
    highest = std::max(highest, static_cast<int>(reinterpret_cast<std::uintptr_t>(probe) & 0xffff));
  }
  for (HBRUSH probe : probes) DeleteObject(probe);
  return highest;
}

TEST_F(CaptionWindow, PaintsGiveBackEveryObjectTheyMake) {
  activate(window);
  const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  const int inUse = tableInUse();
  for (int i = 0; i < 100; ++i) RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  for (int i = 0; i < 100; ++i) SendMessageW(window, WM_NCACTIVATE, static_cast<WPARAM>(i % 2), 0);
  activate(window);
  if (counted != 0) {
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), counted);
  }
  // 200 paints that each kept one object would keep 200 places more.
  EXPECT_LE(tableInUse() - inUse, 8) << "places in use before the paints: " << inUse;
}

}  // namespace
}  // namespace sunrise::win32

