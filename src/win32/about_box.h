#pragma once

#include <windows.h>

#include <functional>

#include "win32/base_window.h"
#include "win32/labels.h"
#include "win32/unique_handle.h"

// The About box spr: a window of its own, without an owner, with the
// program's name, version, description and author, and its Ok button.
namespace sunrise::win32 {

class AboutBox : public BaseWindow<AboutBox> {
 public:
  struct Events {
    std::function<void()> okClicked;
    std::function<void()> closedThroughFrame;  // the close box, Alt+F4, the system menu
  };

  // Creates the box, centred on the screen, and runs its Load: the author's
  // name centred and in blue.
  AboutBox(HINSTANCE instance, HICON icon, Fonts& fonts, Events events);
  ~AboutBox();

  void show();
  // Takes the box off the screen and destroys its window; the object may
  // go later, once its handlers have returned.
  void close();

 private:
  friend class BaseWindow<AboutBox>;
  LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  BOOL onCreate(HWND window, LPCREATESTRUCTW create);
  void onCommand(HWND window, int id, HWND control, UINT code);
  void onClose(HWND window);
  HBRUSH onCtlColorStatic(HWND window, HDC dc, HWND control, int type);
  void addLabel(HWND window, const AboutLabelRow& row, std::wstring_view text, DWORD style);

  Fonts& fonts_;
  Events events_;
  UniqueBrush background_;
  HWND author_ = nullptr;
};

}  // namespace sunrise::win32
