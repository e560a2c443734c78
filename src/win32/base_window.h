#pragma once

#include <windows.h>

// The entry point of a window class's procedure, for a class T that handles
// its windows' messages in a member
//
//   LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
//
// The window is made with the object as its creation parameter; at
// WM_NCCREATE the object is kept in the window's extra bytes (not its user
// data, which a procedure put in front of the window may use) and every
// message from then on goes to T::handleMessage. At WM_NCDESTROY the window
// lets go of the object before the message is handled, so that nothing of
// the window reaches it afterwards.
namespace sunrise::win32 {

template <class T>
class BaseWindow {
 public:
  HWND window() const { return window_; }

 protected:
  BaseWindow() = default;
  BaseWindow(const BaseWindow&) = delete;
  BaseWindow& operator=(const BaseWindow&) = delete;
  ~BaseWindow() = default;

  // A window class whose windows reach T; the caller fills in the rest
  // (icon, cursor, background) before registering it.
  static WNDCLASSEXW windowClass(HINSTANCE instance, const wchar_t* name) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &BaseWindow::procedure;
    windowClass.cbWndExtra = sizeof(T*);
    windowClass.hInstance = instance;
    windowClass.lpszClassName = name;
    return windowClass;
  }

  // Makes a window of a class from windowClass() for this object; null
  // when the system makes none.
  HWND createWindow(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, int x, int y,
                    int width, int height, HWND parent, HINSTANCE instance) {
    return CreateWindowExW(exStyle, className, title, style, x, y, width, height, parent, nullptr, instance,
                           static_cast<T*>(this));
  }

  // Takes the object away from its window, whose later messages then go to
  // the system's default procedure; returns the window.
  HWND detach() {
    HWND window = window_;
    window_ = nullptr;
    if (window != nullptr) SetWindowLongPtrW(window, kObjectSlot, 0);
    return window;
  }

  HWND window_ = nullptr;

 private:
  static constexpr int kObjectSlot = 0;  // the object's offset in the window's extra bytes

  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    T* self = nullptr;
    if (message == WM_NCCREATE) {
      self = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
      if (self != nullptr) {
        self->BaseWindow::window_ = window;
        SetWindowLongPtrW(window, kObjectSlot, reinterpret_cast<LONG_PTR>(self));
      }
    } else {
      self = reinterpret_cast<T*>(GetWindowLongPtrW(window, kObjectSlot));
    }
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY && self->BaseWindow::window_ == window) self->BaseWindow::detach();
    return self->handleMessage(window, message, wParam, lParam);
  }
};

}  // namespace sunrise::win32
