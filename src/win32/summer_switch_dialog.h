#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

#include "report/summer_switch.h"

// The box of the summer-time item from the program's resources: the
// three choices and the zone's name, modal over its owner, and above them
// the reason when the window asks before a report or a chart.
namespace sunrise::win32 {

// Shows the box with the choice given and the reason (none: empty); the
// choice taken (the zone's name as typed), nothing when the box was
// cancelled or could not be made.
std::optional<SummerSwitch> askSummerSwitch(HINSTANCE instance, HWND owner, const SummerSwitch& shown,
                                            std::string_view reason = {});

}  // namespace sunrise::win32
