#pragma once

#include <windows.h>

#include <optional>

#include "report/summer_switch.h"

// The box of "Летнее время в отчете…" from the program's resources: the
// three choices and the zone's name, modal over its owner.
namespace sunrise::win32 {

// Shows the box with the choice given; the choice taken (the zone's name as
// typed), nothing when the box was cancelled or could not be made.
std::optional<SummerSwitch> askSummerSwitch(HINSTANCE instance, HWND owner, const SummerSwitch& shown);

}  // namespace sunrise::win32
