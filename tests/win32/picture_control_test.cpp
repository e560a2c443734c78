/*
 * Drives a picture control with mouse messages and checks which notification codes its parent
 * receives. The parent is a TestWindow that records each WM_COMMAND, and codes() reduces the
 * record to the control's own. No message loop runs here, so the comparisons rely on the control
 * notifying its parent before SendMessageW returns.
 */
#include "win32/picture_control.h"

#include <gtest/gtest.h>

#include "test_window.h"

namespace sunrise::win32 {
namespace {

using testing::Notification;
using testing::TestWindow;

constexpr int kId = 3003;

// Keeps the order of arrival, since the tests compare whole sequences and not just which codes
// occurred.
std::vector<UINT> codes(const TestWindow& window) {
  std::vector<UINT> out;
  for (const Notification& n : window.notifications)
    if (n.id == kId) out.push_back(n.code);
  return out;
}

TEST(PictureControl, PressReleaseAndClick) {
  TestWindow window;
  if (!window) skipWithoutWindows();
  HWND picture = createPictureControl(window.window(), kId, {10, 10, 60, 53}, true);
  ASSERT_NE(picture, nullptr);
  struct Case {
    const char* name;
    std::vector<std::pair<UINT, LPARAM>> mouse;
    std::vector<UINT> codes;
  };
  const LPARAM inside = MAKELPARAM(5, 5);
  // Client coordinates of the control: x = 200 lies to the right of it, as when the pointer is
  // dragged off before the button is let go.
  const LPARAM outside = MAKELPARAM(200, 5);
  const Case cases[] = {
      {"click", {{WM_LBUTTONDOWN, inside}, {WM_LBUTTONUP, inside}},
       {kPicturePressed, kPictureReleased, kPictureClicked}},
      {"released outside", {{WM_LBUTTONDOWN, inside}, {WM_LBUTTONUP, outside}}, {kPicturePressed, kPictureReleased}},
      {"right button", {{WM_RBUTTONDOWN, inside}, {WM_RBUTTONUP, inside}},
       {kPicturePressed, kPictureReleased, kPictureClicked}},
      {"another button's release", {{WM_LBUTTONDOWN, inside}, {WM_RBUTTONUP, inside}, {WM_LBUTTONUP, inside}},
       {kPicturePressed, kPictureReleased, kPictureClicked}},
      {"release without a press", {{WM_LBUTTONUP, inside}}, {}},
      {"double-click", {{WM_LBUTTONDOWN, inside}, {WM_LBUTTONUP, inside}, {WM_LBUTTONDBLCLK, inside},
                        {WM_LBUTTONUP, inside}},
       {kPicturePressed, kPictureReleased, kPictureClicked}},
  };
  for (const Case& c : cases) {
    // All cases share one control and one record, so the codes of the previous case have to go
    // first.
    window.notifications.clear();
    for (auto [message, at] : c.mouse) SendMessageW(picture, message, 0, at);
    EXPECT_EQ(codes(window), c.codes) << c.name;
  }
}

TEST(PictureControl, TheReleaseComesToThePictureThatGotThePressWhenItIsHidden) {
  TestWindow window;
  if (!window) skipWithoutWindows();
  HWND picture = createPictureControl(window.window(), kId, {10, 10, 60, 53}, true);
  window.notifications.clear();
  SendMessageW(picture, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(GetCapture(), picture);
  ShowWindow(picture, SW_HIDE);
  // Hiding a window does not end its mouse capture, so the release still reaches the control that
  // got the press.
  EXPECT_EQ(GetCapture(), picture);
  SendMessageW(picture, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_NE(GetCapture(), picture);
  const std::vector<UINT> got = codes(window);
  // Whether a click follows the release of a hidden picture is left open; only the first two codes
  // are fixed.
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got[0], kPicturePressed);
  EXPECT_EQ(got[1], kPictureReleased);
}

}  // namespace
}  // namespace sunrise::win32
