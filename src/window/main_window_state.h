#pragma once

#include <string>

#include "input/field_texts.h"
#include "window/controls.h"
#include "commands/result_window.h"

namespace sunrise {

// Everything of the main window that its rules change. The engine hands
// it to the face at the end of each of its events and before each call that
// blocks; each control takes its text, visibility, place and enabled state
// from it. A face may skip a state equal to the one it showed last.
struct MainWindowState {
  FieldTexts fields;
  ResultWindow results;
  int yearButtonsTop = pictureRow(Picture::yearReportButton).top;  // twips, of Image8 and Image9
  std::string todayText;        // Label11
  std::string clockText;        // Label10: empty until the clock's first tick
  std::string statusText;       // Label38: the year report's status
  bool statusVisible = false;
  bool aboutButtonPressed = false;  // Image6 stands in for Image3 while the mouse button is down
  bool exitButtonPressed = false;   // Image5 for Image4
  bool portraitVisible = false;     // Image10, while F10 is held
  bool inputEnabled = true;         // the fields, Command1, Image8 and Image9: off while a report runs
  bool gpsFollowing = false;        // the follow item of the system menu is checked

  bool operator==(const MainWindowState&) const = default;
};

// Whether the picture shows in this state.
bool pictureVisible(const MainWindowState& state, Picture picture);
// Whether the picture takes clicks in this state: the Year report picture
// and its twin follow inputEnabled, as the fields and Command1 do.
bool pictureEnabled(const MainWindowState& state, Picture picture);
// The picture's top in this state, in twips: the Year report picture and
// its twin stand at yearButtonsTop, the others where their row puts them.
int pictureTop(const MainWindowState& state, Picture picture);

}  // namespace sunrise
