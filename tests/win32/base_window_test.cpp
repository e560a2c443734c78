// The windows' procedure entry point: each window reaches its own object
// from its first message to its last, and nothing after.
#include "win32/base_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_window.h"

namespace sunrise::win32 {
namespace {

constexpr wchar_t kClassName[] = L"SunriseBaseWindowTest";
constexpr UINT kWhoAreYou = WM_APP + 7;

// A message-only window (it needs no display) that records the messages
// its object receives and answers kWhoAreYou with its number.
class Recorder : public BaseWindow<Recorder> {
 public:
  explicit Recorder(int number) : number_(number) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const WNDCLASSEXW windowClass = BaseWindow::windowClass(instance, kClassName);
    RegisterClassExW(&windowClass);
    createWindow(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, instance);
  }
  ~Recorder() {
    if (window_ != nullptr) DestroyWindow(window_);
  }

  using BaseWindow::detach;
  std::vector<UINT> messages;
  HWND windowAtCreate = nullptr;  // what the object knew of its window at WM_CREATE

 private:
  friend class BaseWindow<Recorder>;
  LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    messages.push_back(message);
    if (message == WM_CREATE) windowAtCreate = this->window();
    if (message == kWhoAreYou) return number_;
    return DefWindowProcW(window, message, wParam, lParam);
  }

  int number_;
};

TEST(BaseWindow, EachWindowReachesItsOwnObjectFromItsFirstMessage) {
  Recorder one(1), two(2);
  if (!one.window() || !two.window()) skipWithoutWindows();
  for (const Recorder* r : {&one, &two}) {
    ASSERT_FALSE(r->messages.empty());
    EXPECT_EQ(r->messages.front(), static_cast<UINT>(WM_NCCREATE));
    EXPECT_EQ(r->windowAtCreate, r->window());
    // The user data stays free for a procedure put in front of the window.
    EXPECT_EQ(GetWindowLongPtrW(r->window(), GWLP_USERDATA), 0);
  }
  EXPECT_EQ(SendMessageW(one.window(), kWhoAreYou, 0, 0), 1);
  EXPECT_EQ(SendMessageW(two.window(), kWhoAreYou, 0, 0), 2);
}

TEST(BaseWindow, ADestroyedWindowLetsGoOfItsObjectAtItsLastMessage) {
  Recorder one(1);
  if (!one.window()) skipWithoutWindows();
  ASSERT_TRUE(DestroyWindow(one.window()));
  EXPECT_EQ(one.window(), nullptr);
  ASSERT_FALSE(one.messages.empty());
  EXPECT_EQ(one.messages.back(), static_cast<UINT>(WM_NCDESTROY));
}

TEST(BaseWindow, ADetachedWindowGoesToTheDefaultProcedure) {
  Recorder one(1);
  if (!one.window()) skipWithoutWindows();
  const HWND window = one.detach();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(one.window(), nullptr);
  const std::size_t seen = one.messages.size();
  EXPECT_EQ(SendMessageW(window, kWhoAreYou, 0, 0), 0);
  ASSERT_TRUE(DestroyWindow(window));
  EXPECT_EQ(one.messages.size(), seen) << "no message reached the object after it was let go";
}

}  // namespace
}  // namespace sunrise::win32
