/*
 * Turns a STATIC control into a button by subclassing it and reporting presses, releases and
 * clicks to its parent. A heap value made with each control holds the mouse button whose press is
 * under way; it is set on a press, cleared on the matching release and freed with the window.
 * Notifications are sent synchronously, so the parent's handler runs before the next step and may
 * change the picture.
 */
#include "win32/picture_control.h"

#include <commctrl.h>
#include <windowsx.h>

namespace sunrise::win32 {
namespace {

constexpr UINT_PTR kSubclassId = 1;

// The mouse button whose press the picture holds, 0 for none.
constexpr UINT kNoButton = 0;

void notifyParent(HWND picture, UINT code) {
  const int id = GetDlgCtrlID(picture);
  SendMessageW(GetParent(picture), WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(picture));
}

// The held button is stored as its press message, so a release is translated to that message
// before the two are compared.
UINT buttonOfRelease(UINT message) {
  switch (message) {
    case WM_LBUTTONUP: return WM_LBUTTONDOWN;
    case WM_RBUTTONUP: return WM_RBUTTONDOWN;
    case WM_MBUTTONUP: return WM_MBUTTONDOWN;
    default: return kNoButton;
  }
}

// The first button down owns the press. If the right button goes down while the left is held, the
// parent hears of it, but held stays WM_LBUTTONDOWN and the right button's release is ignored.
void onButtonDown(HWND picture, UINT button, DWORD_PTR& held) {
  if (held == kNoButton) {
    held = button;
    SetCapture(picture);
  }
  notifyParent(picture, kPicturePressed);
}

void onButtonUp(HWND picture, UINT button, LPARAM lParam, DWORD_PTR& held) {
  if (held != button) return;
  // Cleared before the parent is told, since its handler may destroy the picture and with it the
  // memory behind held.
  held = kNoButton;
  if (GetCapture() == picture) ReleaseCapture();
  notifyParent(picture, kPictureReleased);
  RECT client{};
  GetClientRect(picture, &client);
  // Read as signed values: with the mouse captured, a release left of the picture gives a negative
  // x, such as -3, which must fall outside.
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // The picture may be gone after the release notification, so the window is checked before the
  // click is sent.
  if (IsWindow(picture) && PtInRect(&client, at)) notifyParent(picture, kPictureClicked);
}

LRESULT CALLBACK pictureProcedure(HWND picture, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR data) {
  auto& held = *reinterpret_cast<DWORD_PTR*>(data);
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      onButtonDown(picture, message, held);
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      onButtonUp(picture, buttonOfRelease(message), lParam, held);
      return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      return 0;  // the second press of a double-click
    // The last message of the window: its state is freed here, and the message still goes on to
    // the rest of the chain.
    case WM_NCDESTROY:
      RemoveWindowSubclass(picture, pictureProcedure, kSubclassId);
      delete &held;
      break;
    default:
      break;
  }
  return DefSubclassProc(picture, message, wParam, lParam);
}

}  // namespace

HWND createPictureControl(HWND parent, int id, RECT place, bool visible) {
  const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | SS_OWNERDRAW | SS_NOTIFY | (visible ? WS_VISIBLE : 0);
  HWND picture = CreateWindowExW(0, L"STATIC", nullptr, style, place.left, place.top, place.right - place.left,
                                 place.bottom - place.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 nullptr, nullptr);
  if (picture != nullptr)
    SetWindowSubclass(picture, pictureProcedure, kSubclassId, reinterpret_cast<DWORD_PTR>(new DWORD_PTR(kNoButton)));
  return picture;
}

}  // namespace sunrise::win32
