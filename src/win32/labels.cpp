/*
 * Makes and keeps fonts, sizes STATIC controls to their text and fills a tooltip control. A label
 * is measured in the font it reports through WM_GETFONT, so it must be given its font before its
 * size is asked for. The functions that change a text compare it first, then measure, resize,
 * write and repaint. Fonts owns the handles it returns, so it has to outlive the controls that
 * draw with them.
 */
#include "win32/labels.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "win32/screen_scale.h"
#include "win32/wide_text.h"

namespace sunrise::win32 {

// The inner block ends the selection while the DC is still valid, before ReleaseDC. An empty
// result matches no real face name, so Fonts::font then tries the twins.
std::wstring givenFace(HFONT font) {
  wchar_t face[LF_FACESIZE] = L"";
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return {};
  {
    Selection selected(screen, font);
    GetTextFaceW(screen, LF_FACESIZE, face);
  }
  ReleaseDC(nullptr, screen);
  return face;
}

namespace {

HFONT makeFont(std::wstring_view face, double points, bool bold, bool italic) {
  const std::wstring name(face);
  // fontHeight gives a negative height, which GDI takes as the character height without the
  // internal leading: 12 points are -16 at 96 DPI and -24 at 144.
  return CreateFontW(ScreenScale::system().fontHeight(points), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, FALSE,
                     FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, name.c_str());
}

bool sameFace(std::wstring_view a, std::wstring_view b) {
  // Face names are compared without regard to case. The views need not end in a null, hence the
  // copies.
  return _wcsicmp(std::wstring(a).c_str(), std::wstring(b).c_str()) == 0;
}

}  // namespace

HFONT Fonts::font(std::string_view family, double points, bool bold, bool italic) {
  // The key is the request exactly as asked, so the same family in other letter case makes a
  // second entry.
  for (const Made& m : made_)
    if (m.family == family && m.points == points && m.bold == bold && m.italic == italic) return m.font.get();
  const std::wstring face = wide(family);
  UniqueFont f(makeFont(face, points, bold, italic));
  // A system without the face gets another from the font mapper, often a
  // wider one, and the labels laid out for the face would run into their
  // neighbours; a face with the same widths keeps the layout.
  if (f && !sameFace(givenFace(f.get()), face)) {
    for (std::string_view name : metricTwins(family)) {
      const std::wstring twin = wide(name);
      UniqueFont other(makeFont(twin, points, bold, italic));
      // A twin counts only when the mapper really gives it; otherwise the next is tried, and with
      // none left the first font stays.
      if (other && sameFace(givenFace(other.get()), twin)) {
        f = std::move(other);
        break;
      }
    }
  }
  // Stored under the family asked for, not the twin found, so a later request finds it without
  // another search. A font that could not be made is stored as null and is not tried again.
  made_.push_back({std::string(family), points, bold, italic, std::move(f)});
  return made_.back().font.get();
}

// The size of one line: the width of the text and the font's full line height. Without a DC it is
// 0 by 0.
SIZE labelTextSize(HWND label, std::wstring_view text) {
  SIZE size{0, 0};
  HDC dc = GetDC(label);
  if (dc == nullptr) return size;
  auto font = reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0));
  {
    // A control answers WM_GETFONT with null when it draws in the system font.
    Selection selected(dc, font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    if (!text.empty()) GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    // The height comes from the font, so an empty text is 0 wide but still one line high.
    size.cy = metrics.tmHeight;
  }
  ReleaseDC(label, dc);
  return size;
}

HWND createLabel(HWND parent, int id, POINT place, std::wstring_view text, HFONT font, bool notify) {
  const std::wstring caption(text);
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_LEFT | SS_NOPREFIX | (notify ? SS_NOTIFY : 0);
  HWND label = CreateWindowExW(0, L"STATIC", caption.c_str(), style, place.x, place.y, 0, 0, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  // The label is created 0 by 0 and gets its font before it is measured; the other way round it
  // would be sized for the system font.
  SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  const SIZE size = labelTextSize(label, text);
  SetWindowPos(label, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return label;
}

void setLabelText(HWND label, std::wstring_view text) {
  // An unchanged text returns here, which spares the label a needless repaint.
  if (windowText(label) == text) return;
  const std::wstring caption(text);
  // Measured from the new text, not from what the control holds, so the resize can come before the
  // text is written.
  const SIZE size = labelTextSize(label, text);
  SetWindowPos(label, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowTextW(label, caption.c_str());
  InvalidateRect(label, nullptr, TRUE);
}

namespace {

// The size of the text as the label draws it, no wider than widest: its
// lines (at line feeds) as they are when the widest fits, else wrapped as
// the static control wraps them.
SIZE wrappedTextSize(HWND label, std::wstring_view text, int widest) {
  if (text.empty()) return labelTextSize(label, text);
  SIZE size{0, 0};
  HDC dc = GetDC(label);
  if (dc == nullptr) return size;
  auto font = reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0));
  {
    Selection selected(dc, font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    // An italic glyph leans out past its advance (a negative C width): the
    // label is that much wider than the advances, so that the last letter
    // of a line is not cut off.
    int overhang = 0;
    // The largest overhang of any character is taken for the whole text, wherever it stands. A C
    // width of -3 gives an overhang of 3.
    for (const wchar_t c : text) {
      ABC widths{};
      if (GetCharABCWidthsW(dc, c, c, &widths) && widths.abcC < 0) overhang = std::max(overhang, -widths.abcC);
    }
    constexpr UINT kFormat = DT_CALCRECT | DT_LEFT | DT_NOPREFIX | DT_EXPANDTABS;
    const int length = static_cast<int>(text.size());
    RECT lines{0, 0, 0, 0};
    DrawTextW(dc, text.data(), length, &lines, kFormat);
    if (lines.right - lines.left + overhang > widest) {
      lines = {0, 0, widest - overhang, 0};
      DrawTextW(dc, text.data(), length, &lines, kFormat | DT_WORDBREAK | DT_EDITCONTROL);
      // DT_CALCRECT may change the right edge; it is put back so that a wrapped label has exactly
      // the widest width.
      lines.right = lines.left + widest - overhang;
    }
    size = {lines.right - lines.left + overhang, lines.bottom - lines.top};
  }
  ReleaseDC(label, dc);
  return size;
}

}  // namespace

void setWrappedLabelText(HWND label, std::wstring_view text, int widest) {
  // Only the text is compared: the same text with another widest leaves the label's size as it
  // was.
  if (windowText(label) == text) return;
  const std::wstring caption(text);
  const SIZE size = wrappedTextSize(label, text, widest);
  SetWindowPos(label, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowTextW(label, caption.c_str());
  InvalidateRect(label, nullptr, TRUE);
}

COLORREF colourRef(RgbColour rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

// The tooltip window is owned by owner, so the system destroys it together with that window.
Tooltips::Tooltips(HWND owner)
    : owner_(owner),
      tooltip_(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, nullptr,
                               nullptr)) {
  // Long tooltips wrap at about half the window's width.
  SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, ScreenScale::system().scaled(400));
}

void Tooltips::add(HWND control, std::wstring_view text) {
  std::wstring tip(text);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  // The control's handle is the tool's id, and TTF_SUBCLASS lets the tooltip watch the control's
  // mouse messages itself, so the window need not relay them.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = owner_;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = tip.data();
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Tooltips::set(HWND control, std::wstring_view text) {
  std::wstring tip(text);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  // The tool is found by the pair of hwnd and uId, which must be the same as in add.
  tool.hwnd = owner_;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = tip.data();
  SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace sunrise::win32
