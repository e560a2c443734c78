#include "window/menu_commands.h"

#include "window/main_window.h"

namespace sunrise {
namespace {

constexpr MenuCommandRow kRows[] = {
    {MenuCommand::yearChart, Text::yearChartCommand, 0, &MainWindow::onYearChartCommand},
    {MenuCommand::summerSwitch, Text::summerSwitchCommand, 0, &MainWindow::onSummerSwitchCommand},
    {MenuCommand::gpsPosition, Text::gpsPositionCommand, kKeyF5, &MainWindow::onGpsPositionCommand},
    {MenuCommand::gpsFollow, Text::gpsFollowCommand, kShiftKey | kKeyF5, &MainWindow::onGpsFollowCommand,
     &MainWindowState::gpsFollowing},
    {MenuCommand::gpsSource, Text::gpsSourceCommand, 0, &MainWindow::onGpsSourceCommand},
    {MenuCommand::language, Text::languageCommand, 0, &MainWindow::onLanguageCommand},
    {MenuCommand::almanac, Text::almanacCommand, kKeyF3, &MainWindow::onAlmanacCommand},
};

}  // namespace

const std::span<const MenuCommandRow> kMenuCommands{kRows};

const MenuCommandRow& menuCommandRow(MenuCommand command) {
  for (const MenuCommandRow& row : kMenuCommands)
    if (row.command == command) return row;
  return kMenuCommands.front();  // every command has its row: the table's test checks it
}

std::string menuItemText(const MenuCommandRow& row) {
  std::string text(sunrise::text(row.text));
  if (const std::string key = keyName(row.key); !key.empty()) text += "\t" + key;
  return text;
}

std::string keyName(int key) {
  const std::string shift = (key & kShiftKey) != 0 ? "Shift+" : "";
  key &= ~kShiftKey;
  if (key < kKeyF1 || key > kKeyF1 + 11) return {};
  return shift + "F" + std::to_string(key - kKeyF1 + 1);
}

}  // namespace sunrise
