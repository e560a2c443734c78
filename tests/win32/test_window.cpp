/*
 * A real top-level window for the control tests to use as a parent, which keeps the id and code of
 * each WM_COMMAND in order of arrival.
 */
#include "test_window.h"

namespace sunrise::win32::testing {
namespace {

constexpr wchar_t kClassName[] = L"SunriseTestWindow";

}  // namespace

TestWindow::TestWindow() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  const WNDCLASSEXW windowClass = BaseWindow::windowClass(instance, kClassName);
  // From the second TestWindow on this fails because the class exists already, and the window is
  // created from the earlier registration.
  RegisterClassExW(&windowClass);
  createWindow(0, kClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, instance);
}

TestWindow::~TestWindow() {
  if (window_ != nullptr) DestroyWindow(window_);
}

LRESULT TestWindow::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    notifications.push_back({LOWORD(wParam), HIWORD(wParam)});
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace sunrise::win32::testing
