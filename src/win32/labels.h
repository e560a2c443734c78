#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "win32/unique_handle.h"
#include "window/controls.h"

// The labels of the windows: STATIC controls that size themselves to their
// text in their own font, and the fonts and tooltips they share.
namespace sunrise::win32 {

// The face the font mapper gives for the font, as GetTextFaceW tells it
// once the font is selected; empty when it cannot be told.
std::wstring givenFace(HFONT font);

// The fonts of the windows, each made once at the system's DPI and held
// for the windows' life. Where the system gives another face than the one
// asked for, the font is made with a metric twin of it (metricTwins) that
// the system has.
class Fonts {
 public:
  HFONT font(std::string_view family, double points, bool bold, bool italic);
  HFONT font(const TextStyle& style) { return font(style.family, style.points, style.bold, style.italic); }

 private:
  struct Made {
    std::string family;
    double points;
    bool bold;
    bool italic;
    UniqueFont font;
  };
  std::vector<Made> made_;
};

// A label at this place (in pixels of the screen), in this font, sized to
// its text. SS_NOTIFY lets it take the mouse (its tooltip, a click).
HWND createLabel(HWND parent, int id, POINT place, std::wstring_view text, HFONT font, bool notify);

// The size of the text in the label's font, as the label takes it.
SIZE labelTextSize(HWND label, std::wstring_view text);

// Sets the label's text where it differs, and sizes the label to it.
void setLabelText(HWND label, std::wstring_view text);

// The same for a label no wider than widest (pixels), made with
// SS_EDITCONTROL: a longer text wraps onto further lines, at spaces or,
// for a word longer than the line, inside it, and the label grows
// downwards to hold them.
void setWrappedLabelText(HWND label, std::wstring_view text, int widest);

COLORREF colourRef(RgbColour rgb);

// The tooltip control of a window, with one tool per control.
class Tooltips {
 public:
  explicit Tooltips(HWND owner);
  void add(HWND control, std::wstring_view text);
  // Changes the tooltip of a control that has one.
  void set(HWND control, std::wstring_view text);

 private:
  HWND owner_;
  HWND tooltip_;
};

}  // namespace sunrise::win32
