#pragma once

#include <windows.h>

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

// A hidden top-level window to hold the controls under test; it keeps the
// WM_COMMAND notifications its children send it.
namespace sunrise::win32::testing {

struct Notification {
  int id;
  UINT code;
};

class TestWindow {
 public:
  TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;
  ~TestWindow();

  HWND window() const { return window_; }
  // False where the system gives no windows (no display driver).
  explicit operator bool() const { return window_ != nullptr; }
  std::vector<Notification> notifications;

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND window_ = nullptr;
};

// Where the system gives no windows the tests of windows are skipped, unless
// SUNRISE_WINDOWS_REQUIRED is set, and then they fail.
#define skipWithoutWindows()                                                              \
  do {                                                                                    \
    if (std::getenv("SUNRISE_WINDOWS_REQUIRED") != nullptr) FAIL() << "no windows here"; \
    GTEST_SKIP() << "no windows on this system";                                         \
  } while (false)

}  // namespace sunrise::win32::testing
