/*
 * Joins the engine to a Win32 main window: window messages become engine events, and the engine's
 * requests come back through this object, which it holds as its toolkit and GPS service. create()
 * comes first, then show() and run(); it makes the window, whose WM_CREATE builds the controls,
 * and loads the engine last. GPS readings reach the window's thread as posted messages that own
 * them. The place and About boxes may be closed from inside their own handlers, so a closed box is
 * parked and freed when run() dispatches its next message.
 */
#include "win32/form1.h"

#include "win32/almanac_box.h"
#include "win32/gps_source_box.h"

#include <commctrl.h>
#include <windowsx.h>

#include "win32/caption_painter.h"
#include "win32/command_button.h"
#include "win32/control_ids.h"
#include "win32/picture_control.h"
#include "win32/modal_boxes.h"
#include "win32/resource_ids.h"
#include "win32/screen_scale.h"
#include "win32/wide_text.h"

namespace sunrise::win32 {
namespace {

constexpr wchar_t kClassName[] = L"SunriseForm1";
// Fixed single border: no sizing, the maximise button disabled.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
// The timers' identifiers: 1 for Timer1, 2 for Timer2, and on by the rows.
UINT_PTR timerId(Timer timer) { return static_cast<UINT_PTR>(timer) + 1; }

// Posts a reading to the window as a message that owns it; a message that
// cannot be posted (the window has gone) frees its reading.
void postReading(HWND window, UINT message, GpsReading reading) {
  auto owned = std::make_unique<GpsReading>(std::move(reading));
  // Ownership passes only after a successful post: the handler of the message wraps the same
  // pointer in a unique_ptr again.
  if (PostMessageW(window, message, 0, reinterpret_cast<LPARAM>(owned.get()))) owned.release();
}

}  // namespace

// The callback reads window_ when a reading arrives, not here, where no window exists yet.
Form1::Form1(HINSTANCE instance, SystemServices& system, ModalBoxes& boxes, SettingsStore& settings)
    : instance_(instance),
      boxes_(boxes),
      engine_({.toolkit = *this, .system = system, .gps = *this, .settings = settings}) {
  // The GPS readings go to the window's thread as posted messages that own
  // them; a message that cannot be posted (the window has gone) frees its
  // reading.
  gpsWorker_ = std::make_unique<GpsWorker>(
      [this](GpsReading reading) { postReading(window_, kGpsReadingMessage, std::move(reading)); });
}

// The boxes go first, while the engine their handlers call is still there. DestroyWindow sends
// WM_DESTROY and WM_NCDESTROY back to this object, so it has to run in this body, before any
// member is destroyed. After a normal close window_ is already null, since the base class detached
// it.
Form1::~Form1() {
  placeBox_.reset();
  discardedPlaceBox_.reset();
  about_.reset();
  discarded_.reset();
  if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
}

bool Form1::create() {
  icon_ = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(SUNRISE_LIFEBUOY_ICON), IMAGE_ICON,
                                        GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
  smallIcon_ = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(SUNRISE_LIFEBUOY_ICON), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
  // Null when the cursor cannot be loaded; onSetCursor then leaves the pointer to the default
  // procedure.
  lifebuoy_ = static_cast<HCURSOR>(
      LoadImageW(instance_, MAKEINTRESOURCEW(SUNRISE_LIFEBUOY_CURSOR), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));

  WNDCLASSEXW windowClass = BaseWindow::windowClass(instance_, kClassName);
  windowClass.hIcon = icon_;
  windowClass.hIconSm = smallIcon_;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  RegisterClassExW(&windowClass);

  // The client size is scaled to pixels and then grown by the frame. AdjustWindowRectEx moves left
  // and top below zero, so the outer size is a difference: a client 600 wide with borders of 3
  // gives -3 to 603, a width of 606.
  const ScreenScale& scale = ScreenScale::system();
  RECT frame{0, 0, scale.pixels(kMainClientWidth), scale.pixels(kMainClientHeight)};
  AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  // The work area leaves out the task bar and need not start at zero, so its left and top are
  // added to the centring offset: in an area from 0 to 1920 a width of 606 starts at 657.
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const std::wstring title = wide(text(kMainWindowTitle));
  // window_ is set at WM_NCCREATE, inside this call, which is why onCreate can already use it.
  // When creation fails it is null again or was never set.
  createWindow(WS_EX_CONTROLPARENT, kClassName, title.c_str(), kStyle, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, width, height, nullptr, instance_);
  if (window_ == nullptr) return false;
  // Loaded last, so that the engine finds the controls in place; its result decides whether
  // create() succeeds.
  return engine_.load();
}

void Form1::show(int showCommand) {
  ShowWindow(window_, showCommand);
  UpdateWindow(window_);
  SetFocus(controls_.field(Field::day));
}

// GetMessageW gives 0 for WM_QUIT and -1 for an error, and either ends the loop. After WM_QUIT,
// wParam is the code given to PostQuitMessage.
int Form1::run() {
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) dispatch(message);
  return static_cast<int>(message.wParam);
}

// Parked boxes are freed here because the handler that closed them has returned by the time the
// loop takes another message. The order of the tests matters: IsDialogMessageW consumes the keys
// it handles, so the engine's keys and the place box must see the message before it. What it has
// processed must not be translated or dispatched a second time.
void Form1::dispatch(MSG& message) {
  discarded_.reset();
  discardedPlaceBox_.reset();
  if (previewKey(message)) return;
  if (placeBox_ && placeBox_->preview(message)) return;
  if (window_ != nullptr && IsDialogMessageW(window_, &message)) return;
  if (about_ && about_->window() != nullptr && IsDialogMessageW(about_->window(), &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

// Reports the engine's keys and returns true only when the message is to go no further. Most
// function keys are reported and still travel on to the control with the focus.
bool Form1::previewKey(const MSG& message) {
  const bool down = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
  const bool up = message.message == WM_KEYUP || message.message == WM_SYSKEYUP;
  if (!down && !up) return false;
  // The engine's key codes are the virtual keys of the function keys and
  // of the letters, which it takes with a key held only.
  const int held = (GetKeyState(VK_CONTROL) < 0 ? kControlHeld : 0) | (GetKeyState(VK_SHIFT) < 0 ? kShiftHeld : 0) |
                   (GetKeyState(VK_MENU) < 0 ? kAltHeld : 0);
  const bool functionKey = message.wParam >= VK_F1 && message.wParam <= VK_F12;
  // A letter with no key held is plain typing and belongs to the field.
  const bool letter = message.wParam >= 'A' && message.wParam <= 'Z' && held != 0;
  if (!functionKey && !letter) return false;
  const int code = static_cast<int>(message.wParam);
  if (!windowTakesKey(code, held)) return false;
  // Keys pressed in another window, such as the About box, are not the engine's: that window is no
  // child of this one.
  if (window_ == nullptr || (message.hwnd != window_ && !IsChild(window_, message.hwnd))) return false;
  if (down) engine_.onKeyDown(code, held);
  if (up) engine_.onKeyUp(code);
  // F10 would otherwise put the system into its menu mode, and a letter taken as a command would
  // also reach the field as a character.
  return message.wParam == VK_F10 || letter;
}

LRESULT Form1::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    HANDLE_MSG(window, WM_CREATE, onCreate);
    HANDLE_MSG(window, WM_COMMAND, onCommand);
    HANDLE_MSG(window, WM_TIMER, onTimer);
    HANDLE_MSG(window, WM_CLOSE, onClose);
    HANDLE_MSG(window, WM_SYSCOMMAND, onSysCommand);
    HANDLE_MSG(window, WM_DESTROY, onDestroy);
    HANDLE_MSG(window, WM_ENDSESSION, onEndSession);
    HANDLE_MSG(window, WM_ACTIVATE, onActivate);
    HANDLE_MSG(window, WM_CTLCOLORSTATIC, onCtlColorStatic);
    HANDLE_MSG(window, WM_SETCURSOR, onSetCursor);
    HANDLE_MSG(window, WM_DRAWITEM, onDrawItem);
    // Takes over the reading that postReading released and frees it on every way out.
    case kGpsReadingMessage: {
      const std::unique_ptr<GpsReading> reading(reinterpret_cast<GpsReading*>(lParam));
      engine_.onGpsReading(*reading);
      return 0;
    }
    case kGpsFollowMessage: {
      const std::unique_ptr<GpsReading> reading(reinterpret_cast<GpsReading*>(lParam));
      engine_.onGpsFollowReading(*reading);
      return 0;
    }
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

// HANDLE_MSG turns TRUE into 0, which lets creation go on, and FALSE into -1, which would make
// CreateWindowExW return null.
BOOL Form1::onCreate(HWND, LPCREATESTRUCTW) {
  createControls();
  addMenuCommands();
  return TRUE;
}

void Form1::addMenuCommands() {
  HMENU menu = GetSystemMenu(window_, FALSE);
  if (menu == nullptr) return;
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  for (std::size_t i = 0; i < kMenuCommands.size(); ++i) {
    // The key's name after the tab stands in the menu's column of keys.
    const std::wstring text = wide(menuItemText(kMenuCommands[i]));
    AppendMenuW(menu, MF_STRING, menuCommandId(i), text.c_str());
  }
}

void Form1::onSysCommand(HWND window, UINT command, int x, int y) {
  // The low four bits belong to the system and are masked off before the comparison: row 2 has the
  // identifier 0x1020, and a command of 0x1022 still finds it.
  const UINT id = command & 0xFFF0;
  for (std::size_t i = 0; i < kMenuCommands.size(); ++i) {
    if (id == menuCommandId(i)) {
      engine_.onMenuCommand(kMenuCommands[i].command);
      return;
    }
  }
  // Moving, minimising and closing through the system menu depend on this default handling.
  FORWARD_WM_SYSCOMMAND(window, command, x, y, DefWindowProcW);
}

void Form1::onCommand(HWND, int id, HWND, UINT code) {
  // A field's other notifications end here as well. The message carries no text, so it is read
  // from the control.
  if (const std::optional<Field> field = fieldOfId(id)) {
    if (code == EN_CHANGE) engine_.onFieldChange(*field, utf8(windowText(controls_.field(*field))));
    return;
  }
  // The second press of a double-click comes as BN_DOUBLECLICKED: one
  // click, one command.
  if (id == controlId(kComputeButton.control) && code == BN_CLICKED) {
    engine_.onComputeClick();
    return;
  }
  if (id == controlId(kCoordinatesLinkControl) && code == STN_CLICKED) {
    engine_.onCoordinatesLinkClick();
    return;
  }
  const std::optional<Picture> picture = pictureOfId(id);
  if (!picture) return;
  switch (*picture) {
    case Picture::yearReportButton:
      if (code == kPictureClicked) engine_.onYearReportClick();
      break;
    case Picture::yearReportStandBy:
      if (code == kPictureClicked) engine_.onYearReportStandByClick();
      break;
    case Picture::aboutButton:
    case Picture::aboutPressed:
      // The release may come to the pressed look that took the button's
      // place; either ends the press.
      if (code == kPicturePressed && *picture == Picture::aboutButton) engine_.onAboutPress();
      if (code == kPictureReleased) engine_.onAboutRelease();
      break;
    case Picture::exitButton:
    case Picture::exitPressed:
      if (code == kPicturePressed && *picture == Picture::exitButton) engine_.onExitPress();
      if (code == kPictureReleased) engine_.onExitRelease();
      break;
    default:
      break;
  }
}

void Form1::onTimer(HWND, UINT id) {
  if (id == 0 || id > kTimers.size()) return;
  // timerId numbers the timers by their enumeration value plus one, so the rows of kTimers must
  // stand in the order of that enumeration: identifier 1 is row 0.
  const Timer timer = kTimers[id - 1].timer;
  if (timerRow(timer).milliseconds > 0) {
    engine_.onTimer(timer);
    return;
  }
  // A timer of no interval ticks as soon as the window has nothing else to
  // do: its ticks follow one another while no input and no message sent or
  // posted waits, for about as long as the system's shortest timer lasts;
  // then the window repaints, and the timer waits its turn.
  const ULONGLONG until = GetTickCount64() + 15;
  // Ticks at least once. The engine may stop the timer during its own tick, so timersRunning_ is
  // read again after each one; KillTimer alone would not end this loop.
  do {
    engine_.onTimer(timer);
  } while (timersRunning_[static_cast<std::size_t>(timer)] && GetTickCount64() < until &&
           HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_SENDMESSAGE | QS_HOTKEY)) == 0);
}

// The engine hears of the close while the window and its controls still exist.
void Form1::onClose(HWND window) {
  engine_.onClose();
  DestroyWindow(window);
}

// The GPS objects go before the window does. With gpsWorker_ null, startGpsReading does nothing
// from here on.
void Form1::onDestroy(HWND window) {
  // A reading still running is no longer delivered, nor a fix followed.
  gpsWorker_.reset();
  gpsFollower_.reset();
  for (const TimerRow& row : kTimers) KillTimer(window, timerId(row.timer));
  PostQuitMessage(0);
}

// The process may be ended as soon as this message returns, so the whole close runs within it.
// When ending is false the session goes on and nothing is done.
void Form1::onEndSession(HWND window, BOOL ending) {
  if (ending) onClose(window);
}

void Form1::onActivate(HWND, UINT state, HWND, BOOL minimized) {
  // The focus comes back to the control that had it.
  if (state == WA_INACTIVE) {
    focus_ = GetFocus();
  } else if (!minimized) {
    // The remembered control counts only while it is still a child of this window; otherwise, as
    // on the first activation, the day field gets the focus.
    SetFocus(focus_ != nullptr && IsChild(window_, focus_) ? focus_ : controls_.field(Field::day));
  }
}

HBRUSH Form1::onCtlColorStatic(HWND window, HDC dc, HWND control, int) {
  for (const LabelLook& look : looks_) {
    if (look.label != control) continue;
    SetTextColor(dc, look.colour);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    SetBkMode(dc, look.opaque ? OPAQUE : TRANSPARENT);
    // A brush owned by the system, which is not to be deleted. It matches the background colour
    // set above, so the text's cells do not stand out from the rest of the label.
    return GetSysColorBrush(COLOR_BTNFACE);
  }
  return FORWARD_WM_CTLCOLORSTATIC(window, dc, control, DefWindowProcW);
}

// A control's default procedure offers WM_SETCURSOR to its parent first, so under may name a
// control. TRUE keeps the control from setting its own pointer afterwards.
BOOL Form1::onSetCursor(HWND window, HWND under, UINT hitTest, UINT mouseMessage) {
  if (hitTest == HTCLIENT && lifebuoy_ != nullptr) {
    bool lifebuoy = kComputeButton.lifebuoyPointer && under == controls_.compute;
    for (std::size_t i = 0; i < kStaticLabels.size(); ++i)
      if (kStaticLabels[i].lifebuoyPointer && under == controls_.captions[i]) lifebuoy = true;
    for (const PictureRow& row : kPictures)
      if (row.lifebuoyPointer && under == controls_.picture(row.picture)) lifebuoy = true;
    if (lifebuoy) {
      SetCursor(lifebuoy_);
      return TRUE;
    }
  }
  return FORWARD_WM_SETCURSOR(window, under, hitTest, mouseMessage, DefWindowProcW);
}

void Form1::onDrawItem(HWND, const DRAWITEMSTRUCT* item) {
  if (item->hwndItem == controls_.compute) {
    drawCommandButton(*item);
    return;
  }
  const std::optional<Picture> picture = pictureOfId(static_cast<int>(item->CtlID));
  if (!picture) return;
  const UniqueBitmap& bitmap = bitmaps_[static_cast<std::size_t>(*picture)];
  const RECT& r = item->rcItem;
  if (!bitmap) {
    FillRect(item->hDC, &r, GetSysColorBrush(COLOR_BTNFACE));
    return;
  }
  UniqueMemoryDc memory(CreateCompatibleDC(item->hDC));
  if (!memory) return;
  // Declared after memory, so the bitmap is taken out of the context before that is deleted.
  // BitBlt does not stretch: the bitmap must already have the control's size.
  Selection selected(memory.get(), bitmap.get());
  BitBlt(item->hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, memory.get(), 0, 0, SRCCOPY);
}

void Form1::startGpsReading(const GpsSource& source, std::chrono::milliseconds wait) {
  if (gpsWorker_) gpsWorker_->start(source, wait);
}

// Followed fixes travel under a message of their own, so that they reach onGpsFollowReading and
// not the handler of a single reading.
void Form1::startGpsFollowing(const GpsSource& source) {
  gpsFollower_ = std::make_unique<GpsFollower>(
      source, [this](GpsReading reading) { postReading(window_, kGpsFollowMessage, std::move(reading)); },
      GpsFollower::Timing{kGpsWait, kGpsFollowRetry});
}

void Form1::stopGpsFollowing() { gpsFollower_.reset(); }

void Form1::checkMenuCommands(const MainWindowState& state) {
  HMENU menu = GetSystemMenu(window_, FALSE);
  if (menu == nullptr) return;
  // checked points to a member of the state, and is null for a command that carries no check mark.
  for (std::size_t i = 0; i < kMenuCommands.size(); ++i)
    if (const MenuCommandRow& row = kMenuCommands[i]; row.checked != nullptr)
      CheckMenuItem(menu, menuCommandId(i), MF_BYCOMMAND | (state.*row.checked ? MF_CHECKED : MF_UNCHECKED));
}

// The box is modal, and the engine gets its answer as an event before this method returns; the
// message box and the summer switch box work the same way.
void Form1::showGpsSourceBox(const GpsSource& current) {
  engine_.onGpsSourceBoxClosed(win32::showGpsSourceBox(window_, gpsSourceText(current)));
}

void Form1::installCaptionPainter() { hookCaption(window_); }

void Form1::showMessageBox(std::string_view text, MessageIcon icon, MessageButtons buttons) {
  // The refusal of a second instance comes before the window is shown.
  HWND owner = window_ != nullptr && IsWindowVisible(window_) ? window_ : nullptr;
  engine_.onMessageBoxClosed(boxes_.messageBox(owner, text, icon, buttons));
}

void Form1::showSummerSwitchBox(const SummerSwitch& shown, std::string_view reason) {
  engine_.onSummerSwitchBoxClosed(boxes_.askSummerSwitch(window_, shown, reason));
}

void Form1::showAlmanacBox(const AlmanacBoxView& view, const AlmanacRecompute& recompute) {
  // Without win32:: the name would find this member, which hides the free function.
  win32::showAlmanacBox(window_, view, recompute);
}

void Form1::showPlaceBox(const PlaceBoxView& view) {
  if (!placeBox_) {
    PlaceBox::Events events;
    events.typed = [this](const std::string& typed) { engine_.onPlaceTyped(typed); };
    events.chosen = [this](std::size_t row) { engine_.onPlaceChosen(row); };
    // The engine may already have called closePlaceBox from its event; placeBox_ is then null and
    // the second call returns at once.
    events.closed = [this] {
      engine_.onPlaceBoxClosed();
      closePlaceBox();
    };
    placeBox_ = std::make_unique<PlaceBox>(window_, std::move(events));
  }
  placeBox_->showView(view);
}

// Moving the pointer away leaves placeBox_ null at once, so dispatch stops offering it messages
// and the next showPlaceBox makes a new box.
void Form1::closePlaceBox() {
  if (!placeBox_) return;
  placeBox_->close();
  // Its own handler may be what closes it: the object goes once that has returned.
  discardedPlaceBox_ = std::move(placeBox_);
}

void Form1::setTimerEnabled(Timer timer, bool enabled) {
  if (window_ == nullptr) return;
  timersRunning_[static_cast<std::size_t>(timer)] = enabled;
  if (enabled) {
    const int milliseconds = timerRow(timer).milliseconds;
    // Enabling a timer that already runs replaces it, and its interval starts anew. An interval of
    // zero becomes the system's shortest, and onTimer makes up for the wait by ticking repeatedly.
    SetTimer(window_, timerId(timer), milliseconds > 0 ? static_cast<UINT>(milliseconds) : USER_TIMER_MINIMUM, nullptr);
  } else {
    KillTimer(window_, timerId(timer));
  }
}

void Form1::showAboutBox() {
  if (!about_) {
    AboutBox::Events events;
    // Neither handler closes the box itself; it stays until closeAboutBox is called.
    events.okClicked = [this] { engine_.onAboutOkClick(); };
    events.closedThroughFrame = [this] { engine_.onAboutClosedThroughFrame(); };
    about_ = std::make_unique<AboutBox>(instance_, icon_, fonts_, std::move(events));
  }
  about_->show();
}

void Form1::closeAboutBox() {
  if (!about_) return;
  about_->close();
  // Its own Ok may be what closes it: the object goes once that has returned.
  discarded_ = std::move(about_);
}

void Form1::closeMainWindow() {
  // Sent, not posted, so that the engine's onClose and the window's destruction have both run when
  // this returns.
  if (window_ != nullptr) SendMessageW(window_, WM_CLOSE, 0, 0);
}

void Form1::showTexts() {
  if (window_ == nullptr) return;
  SetWindowTextW(window_, wide(text(kMainWindowTitle)).c_str());
  SetWindowTextW(controls_.compute, wide(text(kComputeButton.caption)).c_str());
  for (std::size_t i = 0; i < kStaticLabels.size(); ++i) {
    const StaticLabelRow& row = kStaticLabels[i];
    setLabelText(controls_.captions[i], wide(text(row.caption)));
    if (row.tooltip != Text::none) tooltips_->set(controls_.captions[i], wide(text(row.tooltip)));
  }
  for (const ResultLabelRow& row : kResultLabels)
    if (row.tooltip != Text::none) tooltips_->set(controls_.result(row.label), wide(text(row.tooltip)));
  for (const PictureRow& row : kPictures)
    if (row.tooltip != Text::none) tooltips_->set(controls_.picture(row.picture), wide(text(row.tooltip)));
  if (HMENU menu = GetSystemMenu(window_, FALSE)) {
    for (std::size_t i = 0; i < kMenuCommands.size(); ++i) {
      const std::wstring item = wide(menuItemText(kMenuCommands[i]));
      // The identifier is given twice, once to find the item and once as its new one; without the
      // second the item would lose its command.
      ModifyMenuW(menu, menuCommandId(i), MF_BYCOMMAND | MF_STRING, menuCommandId(i), item.c_str());
    }
  }
  // The new texts come unchecked.
  if (shown_) checkMenuCommands(*shown_);
  // RDW_FRAME takes in the caption, which lies outside the client area, and RDW_ALLCHILDREN the
  // controls.
  RedrawWindow(window_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}


}  // namespace sunrise::win32
