#pragma once

#include <windows.h>

#include "window/window_services.h"

// The box of the almanac item, made in code without a resource: the
// heading, the almanac's rows in a read-only text, the three fields it was
// computed for with a warning beside each text refused, Recompute and
// Close.
namespace sunrise::win32 {

// The controls' identifiers, for the tests that answer the box.
inline constexpr int kAlmanacHeadingId = 201;
inline constexpr int kAlmanacRowsId = 202;
inline constexpr int kAlmanacTimeId = 203;
inline constexpr int kAlmanacBearingId = 204;
inline constexpr int kAlmanacEyeHeightId = 205;
inline constexpr int kAlmanacTimeWarningId = 206;
inline constexpr int kAlmanacBearingWarningId = 207;
inline constexpr int kAlmanacEyeHeightWarningId = 208;
inline constexpr int kAlmanacRecomputeId = 209;

// The rows as the box's text shows them: each section's title on a line of
// its own, each row its label and after a tab its value.
std::wstring almanacRowsText(const std::vector<AlmanacRow>& rows);

// Shows the box modally over owner until it is closed.
void showAlmanacBox(HWND owner, const AlmanacBoxView& view, const AlmanacRecompute& recompute);

}  // namespace sunrise::win32
