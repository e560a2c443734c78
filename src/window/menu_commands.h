#pragma once

#include <span>
#include <string>
#include <string_view>

#include "texts/texts.h"

// The program's own items of the main window's system menu. Each face adds
// them after the system items and a separator, in the table's order, and
// hands the one chosen to MainWindow::onMenuCommand; what an item does
// lives in the engine.
namespace sunrise {

class MainWindow;

enum class MenuCommand {
  yearChart,     // "График на год": the chart of the year table, opened in the browser
  summerSwitch,  // "Летнее время в отчете…": how the year report keeps summer time
  gpsPosition,   // "Позиция от GPS" (F5): the position and date from the ship's GPS
  gpsSource,     // "Источник GPS…": where the position is read from
  language,      // "Язык: English / Русский": every text in the other language, remembered
  almanac,       // "Альманах на дату…" (F3): the Moon, the Sun, the compass and the twilights of the day
};

struct MenuCommandRow {
  MenuCommand command;
  Text text;
  int key = 0;                    // the window's key code that also chooses it (kKeyF1…); 0 for none
  void (MainWindow::*run)() = nullptr;  // the engine's handler
};

// The rows in menu order.
extern const std::span<const MenuCommandRow> kMenuCommands;

// The row of the command.
const MenuCommandRow& menuCommandRow(MenuCommand command);

// The item's text as a menu shows it: the text, and after a tab the name of
// its key ("F5") when it has one.
std::string menuItemText(const MenuCommandRow& row);

// "F1" … "F12" for the window's key codes of the function keys; empty for
// other codes.
std::string keyName(int key);

}  // namespace sunrise
