#include "test_window.h"

namespace sunrise::win32::testing {

TestWindow::TestWindow() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"SunriseTestWindow";
  RegisterClassW(&windowClass);
  window_ = CreateWindowExW(0, L"SunriseTestWindow", L"", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                            windowClass.hInstance, this);
}

TestWindow::~TestWindow() {
  if (window_ != nullptr) DestroyWindow(window_);
}

LRESULT CALLBACK TestWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE)
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
  auto* test = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_COMMAND && test != nullptr) {
    test->notifications.push_back({LOWORD(wParam), HIWORD(wParam)});
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace sunrise::win32::testing
