/*
 * Creates an owner-drawn push button and paints it when its parent gets WM_DRAWITEM. Caption and
 * font are handed to the control at creation and read back from it at each painting, so a later
 * change of either shows at the next redraw.
 */
#include "win32/command_button.h"

#include "win32/labels.h"
#include "win32/unique_handle.h"

namespace sunrise::win32 {

HWND createCommandButton(HWND parent, int id, RECT place, const wchar_t* caption, HFONT font) {
  HWND button = CreateWindowExW(0, L"BUTTON", caption,
                                WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | BS_PUSHBUTTON | BS_OWNERDRAW,
                                place.left, place.top, place.right - place.left, place.bottom - place.top, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return button;
}

void drawCommandButton(const DRAWITEMSTRUCT& item) {
  RECT r = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const UniqueBrush face(CreateSolidBrush(colourRef(kWorkspaceGrey)));
  FillRect(item.hDC, &r, face.get());
  // The black frame takes the outermost pixel, so r shrinks by one and the edge below is drawn
  // inside the frame instead of over it.
  if ((item.itemState & ODS_FOCUS) != 0) {
    FrameRect(item.hDC, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&r, -1, -1);
  }
  DrawEdge(item.hDC, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);

  wchar_t caption[64] = L"";
  const int length = GetWindowTextW(item.hwndItem, caption, 64);
  auto font = reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
  RECT text = r;
  // The caption moves one pixel right and down with the sunken edge.
  if (pressed) OffsetRect(&text, 1, 1);
  {
    Selection selected(item.hDC, font);
    SetBkMode(item.hDC, TRANSPARENT);
    const bool enabled = (item.itemState & ODS_DISABLED) == 0;
    SetTextColor(item.hDC, enabled ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT));
    DrawTextW(item.hDC, caption, length, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  if ((item.itemState & ODS_FOCUS) != 0) {
    RECT focus = r;
    // r is already one pixel in here, so the dotted rectangle lies four pixels inside the item,
    // clear of the frame and the two-pixel edge.
    InflateRect(&focus, -3, -3);
    DrawFocusRect(item.hDC, &focus);
  }
}

}  // namespace sunrise::win32
