#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>

#include "window/place_box.h"

// The box of the place item, made in code without a resource: the name as
// typed, the places found in a list under it, the engine's message, Take
// and Cancel. Modal to its owner without a loop of its own: the window's
// message loop runs it (preview), and the box hands its typing, the row
// taken and its closing back as events.
namespace sunrise::win32 {

// The controls' identifiers, for the tests that work the box.
inline constexpr int kPlaceNameId = 301;
inline constexpr int kPlaceRowsId = 302;
inline constexpr int kPlaceMessageId = 303;

class PlaceBox {
 public:
  struct Events {
    std::function<void(const std::string&)> typed;
    std::function<void(std::size_t)> chosen;  // the row of the view shown
    std::function<void()> closed;             // Cancel, Escape or the close box
  };

  // Makes the box over the owner, which it disables while it shows.
  PlaceBox(HWND owner, Events events);
  ~PlaceBox();
  PlaceBox(const PlaceBox&) = delete;
  PlaceBox& operator=(const PlaceBox&) = delete;

  // Shows the view: its rows with the best one chosen, its message, and the
  // name when it is not what the field holds.
  void showView(const PlaceBoxView& view);
  // Gives the owner back and destroys the box's window; the object may go
  // later, once the box's handlers have returned.
  void close();
  // The message loop's step for the box: Up and Down in the name move
  // through the rows, then the dialog keys (Tab, Enter, Escape). True when
  // the message has been handled.
  bool preview(MSG& message);

  HWND window() const { return box_; }

 private:
  static INT_PTR CALLBACK procedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam);
  bool onCommand(int id, int code);
  void takeChosenRow();

  HWND owner_;
  HWND box_ = nullptr;
  Events events_;
  bool showing_ = false;  // the name is being written by showView, not typed
};

}  // namespace sunrise::win32
