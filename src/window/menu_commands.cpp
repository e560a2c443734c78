/*
 * Holds the one table that ties a menu command to its text, shortcut and MainWindow handler, and
 * reads it in two ways: by command, and as the line a menu shows. menuItemText builds that line
 * from a row and leaves the shortcut's name to keyName, whose empty answer means that no tab and
 * no key are added.
 */
#include "window/menu_commands.h"

#include "window/main_window.h"

namespace sunrise {
namespace {

// Two rows share F5 and differ in held, so a key press has to be matched on key and held together.
constexpr MenuCommandRow kRows[] = {
    {MenuCommand::yearChart, Text::yearChartCommand, 0, &MainWindow::onYearChartCommand},
    {MenuCommand::summerSwitch, Text::summerSwitchCommand, 0, &MainWindow::onSummerSwitchCommand},
    {MenuCommand::gpsPosition, Text::gpsPositionCommand, kKeyF5, &MainWindow::onGpsPositionCommand},
    {MenuCommand::gpsFollow, Text::gpsFollowCommand, kKeyF5, &MainWindow::onGpsFollowCommand,
     kShiftHeld, &MainWindowState::gpsFollowing},
    {MenuCommand::gpsSource, Text::gpsSourceCommand, 0, &MainWindow::onGpsSourceCommand},
    {MenuCommand::language, Text::languageCommand, 0, &MainWindow::onLanguageCommand},
    {MenuCommand::almanac, Text::almanacCommand, kKeyF3, &MainWindow::onAlmanacCommand},
    {MenuCommand::place, Text::placeCommand, kKeyLetterF, &MainWindow::onPlaceCommand, kControlHeld},
};

}  // namespace

const std::span<const MenuCommandRow> kMenuCommands{kRows};

const MenuCommandRow& menuCommandRow(MenuCommand command) {
  for (const MenuCommandRow& row : kMenuCommands)
    if (row.command == command) return row;
  return kMenuCommands.front();  // every command has its row: the table's test checks it
}

std::string menuItemText(const MenuCommandRow& row) {
  // Qualified because the variable being declared already hides the function of the same name.
  std::string text(sunrise::text(row.text));
  if (const std::string key = keyName(row.key, row.held); !key.empty()) text += "\t" + key;
  return text;
}

std::string keyName(int key, int held) {
  std::string name;
  if (key >= kKeyF1 && key <= kKeyF1 + 11) {
    name = "F" + std::to_string(key - kKeyF1 + 1);
  } else if (key >= 'A' && key <= 'Z' && held != 0) {
    name = std::string(1, static_cast<char>(key));
  } else {
    return {};
  }
  // Each prefix goes in front of what is there, so the innermost comes first: F5 with Shift and
  // Ctrl becomes Shift+F5, then Ctrl+Shift+F5.
  if ((held & kAltHeld) != 0) name = "Alt+" + name;
  if ((held & kShiftHeld) != 0) name = "Shift+" + name;
  if ((held & kControlHeld) != 0) name = "Ctrl+" + name;
  return name;
}

}  // namespace sunrise
