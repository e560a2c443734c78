/*
 * Builds and runs a captioned window with four labels and a button, centred in the work area. The
 * constructor creates it hidden, WM_CREATE adds the controls, and show() brings it up. A button
 * click or the frame's close only calls the owner's handler; the window itself is destroyed in
 * close(), which the destructor also calls. Each label carries its colour choice in its user data,
 * read back whenever it is painted.
 */
#include "win32/about_box.h"

#include <windowsx.h>

#include <utility>

#include "win32/command_button.h"
#include "win32/control_ids.h"
#include "win32/screen_scale.h"
#include "win32/wide_text.h"

namespace sunrise::win32 {
namespace {

constexpr wchar_t kClassName[] = L"SunriseSpr";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;

}  // namespace

AboutBox::AboutBox(HINSTANCE instance, HICON icon, Fonts& fonts, Events events)
    : fonts_(fonts), events_(std::move(events)), background_(CreateSolidBrush(colourRef(kAboutBackground))) {
  WNDCLASSEXW registered{};
  registered.cbSize = sizeof(registered);
  // Registering the same class name twice fails, so a later box reuses the class, with the icon
  // given to the first.
  if (!GetClassInfoExW(instance, kClassName, &registered)) {
    WNDCLASSEXW windowClass = BaseWindow::windowClass(instance, kClassName);
    windowClass.hIcon = icon;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    RegisterClassExW(&windowClass);
  }
  const ScreenScale& scale = ScreenScale::system();
  RECT frame{0, 0, scale.pixels(kAboutClientWidth), scale.pixels(kAboutClientHeight)};
  // The scaled sizes are for the client area. The call grows the rectangle outwards by caption and
  // borders, so left and top turn negative and the width must be right - left.
  AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const std::wstring title = wide(text(kBoxTitle));
  // Work area from 60 to 1920 and width 400: 60 + (1860 - 400) / 2 = 790.
  createWindow(0, kClassName, title.c_str(), kStyle, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, width, height, nullptr, instance);
}

// The destructor's body runs before the members are destroyed, so the window is gone before the
// brush it paints with.
AboutBox::~AboutBox() { close(); }

void AboutBox::close() {
  // The window's last messages go by the box, which may be going itself.
  if (HWND window = detach()) DestroyWindow(window);
}

void AboutBox::show() {
  ShowWindow(window_, SW_SHOW);
  SetForegroundWindow(window_);
  SetActiveWindow(window_);
}

LRESULT AboutBox::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    HANDLE_MSG(window, WM_CREATE, onCreate);
    HANDLE_MSG(window, WM_COMMAND, onCommand);
    HANDLE_MSG(window, WM_CLOSE, onClose);
    HANDLE_MSG(window, WM_CTLCOLORSTATIC, onCtlColorStatic);
    case WM_DRAWITEM:
      drawCommandButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(window, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, background_.get());
      return 1;
    }
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

void AboutBox::addLabel(HWND window, const AboutLabelRow& row, std::wstring_view text, DWORD style) {
  const ScreenScale& scale = ScreenScale::system();
  HFONT font = fonts_.font("Times New Roman", row.points, true, false);
  HWND label = createLabel(window, controlId(row.control), {scale.pixels(row.left), scale.pixels(row.top)}, text,
                           font, false);
  if (row.width > 0) {
    SetWindowLongW(label, GWL_STYLE, GetWindowLongW(label, GWL_STYLE) | style);
    SetWindowPos(label, nullptr, 0, 0, scale.pixels(row.width), scale.pixels(row.height),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Nonzero user data means blue text; onCtlColorStatic reads it.
  SetWindowLongPtrW(label, GWLP_USERDATA, row.blue ? 1 : 0);
  if (row.control == kAboutAuthor.control) author_ = label;
}

BOOL AboutBox::onCreate(HWND window, LPCREATESTRUCTW) {
  addLabel(window, kAboutName, wide(text(kAboutNameText)), 0);
  addLabel(window, kAboutVersion, wide(kAboutVersionText), 0);
  addLabel(window, kAboutDescription, wide(aboutDescription()), 0);
  addLabel(window, kAboutAuthor, wide(text(kAboutAuthorText)), 0);

  // Load: the author's name centred on the box's outer width, and blue.
  RECT outer{};
  RECT label{};
  GetWindowRect(window, &outer);
  GetWindowRect(author_, &label);
  // GetWindowRect gives screen coordinates, but a child is placed in its parent's client
  // coordinates. Only top.y is used, which keeps the label on its row.
  POINT top{label.left, label.top};
  ScreenToClient(window, &top);
  // Outer width 406 and label width 100 give 203 - 50 = 153.
  const int left = (outer.right - outer.left) / 2 - (label.right - label.left) / 2;
  SetWindowPos(author_, nullptr, left, top.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowLongPtrW(author_, GWLP_USERDATA, 1);

  const ScreenScale& scale = ScreenScale::system();
  const std::wstring caption = wide(text(kAboutOk.caption));
  const int okLeft = scale.pixels(kAboutOk.left);
  const int okTop = scale.pixels(kAboutOk.top);
  createCommandButton(window, controlId(kAboutOk.control),
                      {okLeft, okTop, okLeft + scale.pixels(kAboutOk.width), okTop + scale.pixels(kAboutOk.height)},
                      caption.c_str(), fonts_.font(kCaptionStyle));
  return TRUE;
}

void AboutBox::onCommand(HWND, int id, HWND, UINT code) {
  // The box may be gone when the handler returns: nothing follows it.
  if (id == controlId(kAboutOk.control) && code == BN_CLICKED && events_.okClicked) events_.okClicked();
}

void AboutBox::onClose(HWND) {
  // WM_CLOSE stops here, because DefWindowProcW would destroy the window itself; without a handler
  // the box stays open.
  if (events_.closedThroughFrame) events_.closedThroughFrame();
}

HBRUSH AboutBox::onCtlColorStatic(HWND, HDC dc, HWND control, int) {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetWindowLongPtrW(control, GWLP_USERDATA) != 0 ? colourRef(kBlue) : colourRef(kBlack));
  // Windows fills the label's background with the returned brush but does not take ownership, so
  // background_ can serve every label and the erasing too.
  return background_.get();
}

}  // namespace sunrise::win32
