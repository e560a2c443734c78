#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "win32/about_box.h"
#include "win32/labels.h"
#include "win32/place_box.h"
#include "win32/unique_handle.h"
#include "gps/gps_follower.h"
#include "gps/gps_worker.h"
#include "window/main_window.h"
#include "win32/base_window.h"
#include "window/window_services.h"

// The main window Form1 with the Win32 API: it makes the controls of the
// engine's tables, hands each of their events to the engine's handler and
// shows the state the engine hands it. For the engine it is the toolkit:
// timers, boxes, the About box, closing. Its boxes are modal: each hands
// its answer to the engine as it closes.
namespace sunrise::win32 {

// The child windows of Form1, by what they are.
struct Form1Controls {
  std::array<HWND, kFieldCount> fields{};
  std::array<HWND, kResultLabelCount> results{};
  std::array<HWND, kPictureCount> pictures{};
  std::array<HWND, kStaticLabels.size()> captions{};
  HWND today = nullptr;
  HWND clock = nullptr;
  HWND status = nullptr;
  HWND compute = nullptr;
  HWND coordinatesLink = nullptr;

  HWND field(Field f) const { return fields[index(f)]; }
  HWND result(ResultLabel l) const { return results[static_cast<std::size_t>(l)]; }
  HWND picture(Picture p) const { return pictures[static_cast<std::size_t>(p)]; }
};

// The message that brings a GPS reading from the worker's thread; its
// lParam owns a GpsReading.
inline constexpr UINT kGpsReadingMessage = WM_APP + 1;
// The message that brings a fix or a failure of the source followed; its
// lParam owns a GpsReading.
inline constexpr UINT kGpsFollowMessage = WM_APP + 2;

class ModalBoxes;

class Form1 : public BaseWindow<Form1>, private ToolkitServices, private GpsServices {
 public:
  // The boxes are the window's modal boxes, kept apart so that the tests
  // can answer them.
  // settings is the store of what the window remembers.
  Form1(HINSTANCE instance, SystemServices& system, ModalBoxes& boxes, SettingsStore& settings);
  ~Form1() override;

  // Makes the window and its controls, still hidden, and runs its Load;
  // false when another instance runs (the refusal has been shown) or the
  // window could not be made.
  bool create();
  // Shows the window, centred, with the focus in the day field.
  void show(int showCommand);

  // Runs the message loop until the window has gone; gives the code of the
  // quit message.
  int run();

  MainWindow& engine() { return engine_; }
  const MainWindow& engine() const { return engine_; }
  // The place box; null while none is open.
  const PlaceBox* placeBox() const { return placeBox_.get(); }

  // The message loop's step: key preview, dialog keys (Tab), then the
  // message's own window.
  void dispatch(MSG& message);

 private:
  // The keys the window takes (F1, F10, the menu items' keys with the keys
  // held), whatever control has the focus; true when the message goes no
  // further (F10 as a system key, which would open the window's menu; a
  // letter taken, which would be typed).
  bool previewKey(const MSG& message);

  friend class BaseWindow<Form1>;
  LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  // The window's messages.
  BOOL onCreate(HWND window, LPCREATESTRUCTW create);
  void onCommand(HWND window, int id, HWND control, UINT code);
  void onTimer(HWND window, UINT id);
  void onClose(HWND window);
  void onSysCommand(HWND window, UINT command, int x, int y);
  void onDestroy(HWND window);
  void onEndSession(HWND window, BOOL ending);
  void onActivate(HWND window, UINT state, HWND other, BOOL minimized);
  HBRUSH onCtlColorStatic(HWND window, HDC dc, HWND control, int type);
  BOOL onSetCursor(HWND window, HWND under, UINT hitTest, UINT mouseMessage);
  void onDrawItem(HWND window, const DRAWITEMSTRUCT* item);

  // The engine's view of the GPS: a reading on the worker's thread, the box
  // of the source.
  void startGpsReading(const GpsSource& source, std::chrono::milliseconds wait) override;
  void startGpsFollowing(const GpsSource& source) override;
  void stopGpsFollowing() override;
  void showGpsSourceBox(const GpsSource& current) override;
  // Checks the checkable items of the engine's menu table as the state says.
  void checkMenuCommands(const MainWindowState& state);

  // The controls and their looks (form1_controls.cpp).
  void createControls();
  // The items of the engine's menu table at the end of the system menu.
  void addMenuCommands();
  void createPictures();
  std::optional<Field> fieldOfId(int id) const;
  std::optional<Picture> pictureOfId(int id) const;

  // The engine's view of the toolkit. display (form1_controls.cpp): every
  // control takes what the state says; a state equal to the one shown last
  // changes nothing.
  void display(const MainWindowState& state) override;
  void installCaptionPainter() override;
  void showMessageBox(std::string_view text, MessageIcon icon, MessageButtons buttons) override;
  void setTimerEnabled(Timer timer, bool enabled) override;
  void showAboutBox() override;
  void closeAboutBox() override;
  void closeMainWindow() override;
  void showTexts() override;
  void showSummerSwitchBox(const SummerSwitch& shown, std::string_view reason) override;
  void showAlmanacBox(const AlmanacBoxView& view, const AlmanacRecompute& recompute) override;
  void showPlaceBox(const PlaceBoxView& view) override;
  void closePlaceBox() override;

  struct LabelLook {
    HWND label;
    COLORREF colour;
    bool opaque;
  };

  HINSTANCE instance_;
  ModalBoxes& boxes_;
  MainWindow engine_;
  std::optional<MainWindowState> shown_;  // the state the controls show
  HWND focusBeforeLock_ = nullptr;        // had the focus when the fields were locked
  std::unique_ptr<GpsWorker> gpsWorker_;
  std::unique_ptr<GpsFollower> gpsFollower_;  // while following
  Form1Controls controls_;
  Fonts fonts_;
  std::unique_ptr<Tooltips> tooltips_;
  std::vector<LabelLook> looks_;
  std::array<UniqueBitmap, kPictureCount> bitmaps_;
  HICON icon_ = nullptr;
  HICON smallIcon_ = nullptr;
  HCURSOR lifebuoy_ = nullptr;
  std::unique_ptr<AboutBox> about_;
  std::unique_ptr<AboutBox> discarded_;  // closed from its own handler: goes at the next message
  std::unique_ptr<PlaceBox> placeBox_;
  std::unique_ptr<PlaceBox> discardedPlaceBox_;  // closed from its own handler: goes at the next message
  HWND focus_ = nullptr;  // the control that had the focus when the window was left
  std::wstring durationsTooltip_;
  std::array<bool, kTimers.size()> timersRunning_{};  // by Timer
};

}  // namespace sunrise::win32
