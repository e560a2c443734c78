#pragma once

#include <span>
#include <string>
#include <string_view>

#include "texts/texts.h"
#include "window/main_window_state.h"

// The program's own items of the main window's system menu. Each face adds
// them after the system items and a separator, in the table's order, and
// hands the one chosen to MainWindow::onMenuCommand; what an item does
// lives in the engine.
namespace sunrise {

class MainWindow;

enum class MenuCommand {
  yearChart,     // the chart item (Text::yearChartCommand): the chart of the year table, opened in the browser
  summerSwitch,  // the summer-time item: how the year report keeps summer time
  gpsPosition,   // the GPS position item (F5): the position and date from the ship's GPS
  gpsFollow,     // the follow item (Shift+F5): the fields follow the ship's GPS, checked while on
  gpsSource,     // the GPS source item: where the position is read from
  language,      // the language item: every text in the other language, remembered
  almanac,       // the almanac item (F3): the Moon, the Sun, the compass and the twilights of the day
  place,         // the place item (Ctrl+F): a place found by name fills the position and the zone
};

struct MenuCommandRow {
  MenuCommand command;
  Text text;
  int key = 0;                    // the window's key code that also chooses it (kKeyF1…); 0 for none
  void (MainWindow::*run)() = nullptr;  // the engine's handler
  int held = 0;                   // the keys held with key (kControlHeld…)
  bool MainWindowState::*checked = nullptr;  // a checkable item: the state that checks it
};

// The rows in menu order.
extern const std::span<const MenuCommandRow> kMenuCommands;

// The row of the command.
const MenuCommandRow& menuCommandRow(MenuCommand command);

// The item's text as a menu shows it: the text, and after a tab the name of
// its key ("F5", "Ctrl+F") when it has one.
std::string menuItemText(const MenuCommandRow& row);

// "F1" … "F12" for the window's key codes of the function keys, "A" … "Z"
// for the letter keys with a key held, after "Ctrl+", "Shift+" and "Alt+"
// for the keys held; empty for other codes (a letter alone is typed).
std::string keyName(int key, int held = 0);

}  // namespace sunrise
