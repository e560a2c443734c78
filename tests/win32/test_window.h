#pragma once

#include <windows.h>

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "win32/base_window.h"

// A hidden top-level window to hold the controls under test; it keeps the
// WM_COMMAND notifications its children send it.
namespace sunrise::win32::testing {

struct Notification {
  int id;
  UINT code;
};

class TestWindow : public BaseWindow<TestWindow> {
 public:
  TestWindow();
  ~TestWindow();

  // False where the system gives no windows (no display driver).
  explicit operator bool() const { return window_ != nullptr; }
  std::vector<Notification> notifications;

 private:
  friend class BaseWindow<TestWindow>;
  LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

// Where the system gives no windows the tests of windows are skipped, unless
// SUNRISE_WINDOWS_REQUIRED is set, and then they fail.
#define skipWithoutWindows()                                                              \
  do {                                                                                    \
    if (std::getenv("SUNRISE_WINDOWS_REQUIRED") != nullptr) FAIL() << "no windows here"; \
    GTEST_SKIP() << "no windows on this system";                                         \
  } while (false)

}  // namespace sunrise::win32::testing
