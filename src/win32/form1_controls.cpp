// The controls of Form1: made from the engine's tables, and shown as the
// engine's state says.
#include <windows.h>

#include <commctrl.h>

#include "input/fields.h"
#include "win32/command_button.h"
#include "win32/control_ids.h"
#include "win32/field_edit.h"
#include "win32/form1.h"
#include "win32/picture_control.h"
#include "win32/pictures.h"
#include "win32/screen_scale.h"
#include "win32/wide_text.h"

namespace sunrise::win32 {
namespace {

// Turns a place in the tables' units into a pixel rectangle. The size is scaled by itself and
// added to the scaled corner, so two controls of equal width come out equally wide in pixels
// wherever they stand; scaling the right edge instead could round them differently.
RECT placeOf(int left, int top, int width, int height) {
  const ScreenScale& scale = ScreenScale::system();
  const int x = scale.pixels(left);
  const int y = scale.pixels(top);
  return {x, y, x + scale.pixels(width), y + scale.pixels(height)};
}

POINT pointOf(int left, int top) {
  const ScreenScale& scale = ScreenScale::system();
  return {scale.pixels(left), scale.pixels(top)};
}

void setVisible(HWND control, bool visible) {
  if ((IsWindowVisible(control) != FALSE) != visible) ShowWindow(control, visible ? SW_SHOWNA : SW_HIDE);
}

void setEnabled(HWND control, bool enabled) {
  if ((IsWindowEnabled(control) != FALSE) != enabled) EnableWindow(control, enabled);
}

}  // namespace

// Needs window_ to be set, as the controls are made as children of it. looks_ is only appended to,
// so a second run would leave the entries of the first behind.
void Form1::createControls() {
  tooltips_ = std::make_unique<Tooltips>(window_);

  // The controls that take the focus, in the order Tab follows them: the
  // order in which they are made.
  HFONT fieldFont = fonts_.font(kFieldStyle);
  // An empty entry in kTabOrder stands for the compute button, so the table alone decides where
  // the button comes among the fields.
  for (const std::optional<Field>& stop : kTabOrder) {
    if (stop) {
      const FieldRow& row = fieldRow(*stop);
      controls_.fields[index(*stop)] =
          createFieldEdit(window_, *stop, placeOf(row.left, row.top, kFieldWidth, kFieldHeight), fieldFont);
      continue;
    }
    const std::wstring caption = wide(text(kComputeButton.caption));
    controls_.compute = createCommandButton(
        window_, controlId(kComputeButton.control),
        placeOf(kComputeButton.left, kComputeButton.top, kComputeButton.width, kComputeButton.height),
        caption.c_str(), fonts_.font(kCaptionStyle));
  }
  // The pictures stand in front of the labels.
  createPictures();

  // Counts by index because captions runs parallel to kStaticLabels: caption i belongs to row i.
  for (std::size_t i = 0; i < kStaticLabels.size(); ++i) {
    const StaticLabelRow& row = kStaticLabels[i];
    const bool link = row.control == kCoordinatesLinkControl;
    HWND label = createLabel(window_, controlId(row.control), pointOf(row.left, row.top), wide(text(row.caption)),
                             fonts_.font(*row.style), link || row.tooltip != Text::none);
    if (row.tooltip != Text::none) tooltips_->add(label, wide(text(row.tooltip)));
    looks_.push_back({label, colourRef(row.style->colour), row.style->opaque});
    controls_.captions[i] = label;
    if (link) controls_.coordinatesLink = label;
  }

  HFONT resultFont = fonts_.font(resultStyle(kBlack));
  for (const ResultLabelRow& row : kResultLabels) {
    // The durations label is marked as tipped whatever its row says, because its tooltip comes
    // from the engine's state and is added after this loop.
    const bool tipped = row.tooltip != Text::none || row.label == ResultLabel::durations;
    HWND label = createLabel(window_, controlId(row.control), pointOf(row.left, row.top), L"", resultFont, tipped);
    if (row.tooltip != Text::none) tooltips_->add(label, wide(text(row.tooltip)));
    looks_.push_back({label, colourRef(row.colour), false});
    controls_.results[static_cast<std::size_t>(row.label)] = label;
  }
  // Starts from the text of a default ResultWindow, so that display has something to compare the
  // state's text with and touches the tooltip only when it differs. It must follow the loop above,
  // which fills in the durations label.
  durationsTooltip_ = wide(ResultWindow{}.durationsTooltip);
  tooltips_->add(controls_.result(ResultLabel::durations), durationsTooltip_);

  for (auto [row, label] : {std::pair{&kTodayLabel, &controls_.today}, std::pair{&kClockLabel, &controls_.clock},
                            std::pair{&kStatusLabel, &controls_.status}}) {
    *label = createLabel(window_, controlId(row->control), pointOf(row->left, row->top), L"",
                         fonts_.font(*row->style), false);
    looks_.push_back({*label, colourRef(row->style->colour), row->style->opaque});
  }
  // The status wraps a long text (a file's path, a GPS reason) within the
  // window, and its further lines stand in front of the pictures below it;
  // the portrait covers the corner of the window.
  SetWindowLongPtrW(controls_.status, GWL_STYLE, GetWindowLongPtrW(controls_.status, GWL_STYLE) | SS_EDITCONTROL);
  // The order of the two calls counts: each puts its control at the very top, so the portrait,
  // raised last, ends in front of the status.
  SetWindowPos(controls_.status, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowPos(controls_.picture(Picture::portrait), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  setVisible(controls_.status, false);
}

void Form1::createPictures() {
  const COLORREF background = GetSysColor(COLOR_BTNFACE);
  for (const PictureRow& row : kPictures) {
    const RECT r = placeOf(row.left, row.top, row.width, row.height);
    HWND picture = createPictureControl(window_, controlId(row.control), r,
                                        pictureVisible(engine_.state(), row.picture));
    controls_.pictures[static_cast<std::size_t>(row.picture)] = picture;
    bitmaps_[static_cast<std::size_t>(row.picture)] =
        pictureBitmap(instance_, row.picture, {r.right - r.left, r.bottom - r.top}, background);
    if (row.tooltip != Text::none) tooltips_->add(picture, wide(text(row.tooltip)));
  }
  // The portrait covers the corner of the window.
  SetWindowPos(controls_.picture(Picture::portrait), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Form1::display(const MainWindowState& s) {
  if (window_ == nullptr || !IsWindow(window_)) return;
  // An empty shown_ equals no state, so the first call for a live window goes through.
  if (shown_ == s) return;
  // The fields are locked while a report runs: the control that had the
  // focus then has it back once they are free again.
  const bool locks = s.inputEnabled != (shown_ ? shown_->inputEnabled : true);
  // Read before the loop below disables the fields, while the focus is still on the control the
  // user was in.
  if (locks && !s.inputEnabled) focusBeforeLock_ = GetFocus();
  // Stored before the controls change: setting a field's text sends its change event at once, and
  // a nested call with the same state then returns above.
  shown_ = s;
  const Form1Controls& c = controls_;
  for (Field field : kAllFields) {
    HWND edit = c.field(field);
    // Rewriting an edit moves its caret to the start, so a field whose text already matches is
    // left alone.
    const std::wstring text = wide(s.fields[field]);
    // The field's change event follows; the engine has checked the text.
    if (windowText(edit) != text) SetWindowTextW(edit, text.c_str());
    setEnabled(edit, s.inputEnabled);
  }
  for (const ResultLabelRow& row : kResultLabels) setLabelText(c.result(row.label), wide(s.results.*row.text));
  if (const std::wstring tip = wide(s.results.durationsTooltip); tip != durationsTooltip_) {
    durationsTooltip_ = tip;
    tooltips_->set(c.result(ResultLabel::durations), tip);
  }

  const ScreenScale& scale = ScreenScale::system();
  for (const PictureRow& row : kPictures) {
    HWND picture = c.picture(row.picture);
    RECT r{};
    GetWindowRect(picture, &r);
    // GetWindowRect gives screen coordinates, but SetWindowPos takes a child's place in its
    // parent's client area; the 2 counts the corners of the rectangle. Only the top can change, so
    // the left is passed back as it was.
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&r), 2);
    const int top = scale.pixels(pictureTop(s, row.picture));
    if (r.top != top) SetWindowPos(picture, nullptr, r.left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    setEnabled(picture, pictureEnabled(s, row.picture));
    setVisible(picture, pictureVisible(s, row.picture));
  }
  setEnabled(c.compute, s.inputEnabled);

  setLabelText(c.today, wide(s.todayText));
  setLabelText(c.clock, wide(s.clockText));
  setWrappedLabelText(c.status, wide(s.statusText), scale.pixels(kStatusLabelWidth));
  setVisible(c.status, s.statusVisible);
  checkMenuCommands(s);
  // Comes after the fields are enabled, since a disabled window can't take the focus. IsChild
  // turns away a remembered window that is outside Form1 or gone.
  if (locks && s.inputEnabled && focusBeforeLock_ != nullptr && IsChild(window_, focusBeforeLock_))
    SetFocus(focusBeforeLock_);
}

// Goes from a control's id back to its field by searching the table; an id that belongs to no
// field gives nullopt.
std::optional<Field> Form1::fieldOfId(int id) const {
  for (const FieldRow& row : kFields)
    if (controlId(row.control) == id) return row.field;
  return std::nullopt;
}

std::optional<Picture> Form1::pictureOfId(int id) const {
  for (const PictureRow& row : kPictures)
    if (controlId(row.control) == id) return row.picture;
  return std::nullopt;
}

}  // namespace sunrise::win32
