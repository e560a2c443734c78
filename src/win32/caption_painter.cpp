#include "win32/caption_painter.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "win32/gdi_owners.h"
#include "window/caption_geometry.h"

namespace sunrise::win32 {
namespace {

// What the painter keeps between messages: the one window it serves, the
// procedure it stands in front of, the window's icon and the caption font's
// description, all read once at installation. Everything a paint makes is
// released before the paint's message returns.
struct CaptionState {
  HWND target = nullptr;
  WNDPROC previous = nullptr;  // non-null once installed
  HICON icon = nullptr;        // null when the window has none
  LOGFONTW captionFont{};      // lfHeight 0 when the system gave no caption font
};

CaptionState& state() {
  static CaptionState captionState;
  return captionState;
}

// The window's icon: its small one, else its big one, else its class's.
HICON windowIcon(HWND window) {
  for (WPARAM kind : {WPARAM{ICON_SMALL}, WPARAM{ICON_BIG}}) {
    if (auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, kind, 0))) return icon;
  }
  for (int index : {GCLP_HICONSM, GCLP_HICON}) {
    if (auto icon = reinterpret_cast<HICON>(GetClassLongPtrW(window, index))) return icon;
  }
  return nullptr;
}

// The system's caption font, in bold, from its non-client metrics: the
// record without the padded border's width, which the oldest systems do
// not know. No caption height means no caption font: the window's own
// font is then used.
void readCaptionFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0) && metrics.iCaptionHeight != 0) {
    state().captionFont = metrics.lfCaptionFont;
    state().captionFont.lfWeight = FW_BOLD;
  } else {
    state().captionFont.lfHeight = 0;
  }
}

COLORREF toColorRef(RgbColour c) { return RGB(c.red, c.green, c.blue); }

RgbColour toRgb(COLORREF c) { return {GetRValue(c), GetGValue(c), GetBValue(c)}; }

RECT toRect(const PixelRect& r) { return {r.left, r.top, r.right, r.bottom}; }

CaptionMetrics systemMetrics() {
  return {GetSystemMetrics(SM_CYCAPTION), GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CXSIZE),
          GetSystemMetrics(SM_CYSIZE)};
}

// The window's title as the caption shows it: at most 254 characters,
// without its leading spaces.
std::wstring_view captionTitle(HWND window, wchar_t (&buffer)[255]) {
  buffer[0] = L'\0';
  const int length = GetWindowTextW(window, buffer, 255);
  const std::wstring_view title(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
  return title.substr(std::min(title.find_first_not_of(L' '), title.size()));
}

// Paints the band into the memory context and copies it in one block to
// the window context, whose clip region then leaves the band out. A step
// that fails is passed over and the next one runs. A band too narrow for
// one strip paints nothing: the system's caption shows there.
void drawGradientCaption(HDC window, HDC memory, COLORREF start, COLORREF end) {
  const CaptionState& s = state();
  RECT outer{};
  GetWindowRect(s.target, &outer);
  const CaptionMetrics m = systemMetrics();
  const CaptionBand band = captionBand(outer.right - outer.left, m, s.icon != nullptr);
  if (band.stripCount == 0) return;

  wchar_t buffer[255];
  const std::wstring_view title = captionTitle(s.target, buffer);

  // One solid brush for each strip, made and deleted around its fill.
  const std::vector<RgbColour> colours = makeGradient(toRgb(start), toRgb(end), band.stripCount);
  for (std::size_t i = 0; i < band.strips.size(); ++i) {
    const Brush brush(CreateSolidBrush(toColorRef(colours[i])));
    const RECT strip = toRect(band.strips[i]);
    if (brush) FillRect(memory, &strip, brush.get());
  }

  // The icon's colour image without its mask: its transparent parts show
  // the colour stored there.
  if (band.hasIcon) {
    DrawIconEx(memory, band.icon.left, band.icon.top, s.icon, band.icon.right - band.icon.left,
               band.icon.bottom - band.icon.top, 0, nullptr, DI_IMAGE);
  }

  {
    // The caption font, made for this title only; without one the
    // window's own font, which stays the window's.
    Font made(s.captionFont.lfHeight != 0 ? CreateFontIndirectW(&s.captionFont) : nullptr);
    const HFONT font = made ? made.get() : reinterpret_cast<HFONT>(SendMessageW(s.target, WM_GETFONT, 0, 0));
    const Selection selected(memory, font);
    SetBkMode(memory, TRANSPARENT);
    SetTextColor(memory, RGB(255, 255, 255));
    RECT text = toRect(band.text);
    DrawTextW(memory, title.data(), static_cast<int>(title.size()), &text,
              DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  }

  if (window) {
    const PixelRect& copied = band.copied;
    BitBlt(window, copied.left, copied.top, copied.right - copied.left, copied.bottom - copied.top, memory,
           copied.left, copied.top, SRCCOPY);
    ExcludeClipRect(window, band.excluded.left, band.excluded.top, band.excluded.right, band.excluded.bottom);
  }
}

// Whether the caption is to be painted active. WM_NCPAINT (variant P)
// follows the active window; WM_NCACTIVATE and WM_MDIACTIVATE (variant A)
// follow their wParam. A child window of a multiple-document frame asks
// the frame which child is active.
bool mdiActive(HWND target, HWND parent) {
  return parent && reinterpret_cast<HWND>(SendMessageW(parent, WM_MDIGETACTIVE, 0, 0)) == target;
}

bool activeForPaint(HWND target) { return GetActiveWindow() == target || mdiActive(target, GetParent(target)); }

bool activeForActivation(HWND target, WPARAM wParam) {
  const HWND parent = GetParent(target);
  if (!parent && wParam != 0) return true;
  if (parent && reinterpret_cast<HWND>(wParam) == target) return false;
  return mdiActive(target, parent);
}

enum class Variant { Paint, Activation };

// The band painted around one message: for WM_NCPAINT before the previous
// procedure paints the rest of the frame (which gets the window without the
// band as its region), for activation after it has painted its caption.
LRESULT paintAround(Variant variant, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const CaptionState& s = state();
  LRESULT result = 0;
  if (variant == Variant::Activation) result = CallWindowProcW(s.previous, window, message, wParam, lParam);

  RECT outer{};
  GetWindowRect(s.target, &outer);
  const int width = outer.right - outer.left;
  // Declared before the window context, so that it is deleted after the
  // context is released.
  Region region;
  const WindowDc windowDc(s.target);
  {
    const MemoryDc memory(windowDc.get());
    const Bitmap picture(
        CreateCompatibleBitmap(windowDc.get(), width, captionBand(width, systemMetrics(), false).pictureHeight));
    const Selection selected(memory.get(), picture.get());

    region = Region(CreateRectRgn(outer.left, outer.top, outer.right, outer.bottom));
    SelectClipRgn(windowDc.get(), region.get());
    OffsetClipRgn(windowDc.get(), -outer.left, -outer.top);

    const bool active =
        variant == Variant::Paint ? activeForPaint(s.target) : activeForActivation(s.target, wParam);
    drawGradientCaption(windowDc.get(), memory.get(), RGB(0, 0, 0),
                        GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  }  // the picture is put back, then it and the memory context are deleted

  // The window but the band, in screen coordinates; without a region the
  // frame is painted whole (wParam 1).
  OffsetClipRgn(windowDc.get(), outer.left, outer.top);
  if (region) GetClipRgn(windowDc.get(), region.get());
  if (variant == Variant::Paint) {
    const WPARAM rest = region ? reinterpret_cast<WPARAM>(region.get()) : 1;
    result = CallWindowProcW(s.previous, window, WM_NCPAINT, rest, lParam);
  }
  return result;  // the window context is released, then the region deleted
}

LRESULT CALLBACK captionWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const CaptionState& s = state();
  switch (message) {
    case WM_SIZE:
      // Resized, minimised or restored: the band is painted again at once.
      if (window == s.target) SendMessageW(s.target, WM_NCPAINT, 0, 0);
      return CallWindowProcW(s.previous, window, message, wParam, lParam);
    case WM_NCPAINT:
      return paintAround(Variant::Paint, window, message, wParam, lParam);
    case WM_NCACTIVATE:
    case WM_MDIACTIVATE:
      return paintAround(Variant::Activation, window, message, wParam, lParam);
    default:
      return CallWindowProcW(s.previous, window, message, wParam, lParam);
  }
}

}  // namespace

void hookCaption(HWND window) {
  CaptionState& s = state();
  if (s.previous) return;
  s.target = window;
  s.icon = windowIcon(window);
  s.previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&captionWndProc)));
  readCaptionFont();
}

}  // namespace sunrise::win32
