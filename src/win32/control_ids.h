#pragma once

#include <cstddef>
#include <string_view>

// The control IDs of the Win32 windows, derived from the control names so
// that a program outside (the window tests) finds each control by the name
// the engine's tables give it:
//   Text1 ... Text12    1001 ... 1012
//   Label1 ... Label38  2001 ... 2038
//   Image1 ... Image10  3001 ... 3010
//   Command1            4001
namespace sunrise::win32 {

inline constexpr int kFieldIdBase = 1000;
inline constexpr int kLabelIdBase = 2000;
inline constexpr int kImageIdBase = 3000;
inline constexpr int kCommandIdBase = 4000;

// The program's own items of the system menu: the row's place in the
// engine's table, 16 apart from 0x1000, since the system keeps the low four
// bits of a system command for itself and its own commands start at 0xF000.
inline constexpr unsigned kMenuCommandIdBase = 0x1000;
constexpr unsigned menuCommandId(std::size_t row) { return kMenuCommandIdBase + 16 * static_cast<unsigned>(row); }

// The ID of the control with this name; 0 for a name of no such form.
constexpr int controlId(std::string_view control) {
  struct Kind {
    std::string_view prefix;
    int base;
  };
  constexpr Kind kinds[] = {{"Text", kFieldIdBase}, {"Label", kLabelIdBase}, {"Image", kImageIdBase},
                            {"Command", kCommandIdBase}};
  for (const Kind& kind : kinds) {
    if (!control.starts_with(kind.prefix) || control.size() == kind.prefix.size()) continue;
    int number = 0;
    for (char c : control.substr(kind.prefix.size())) {
      if (c < '0' || c > '9') return 0;
      number = number * 10 + (c - '0');
    }
    return kind.base + number;
  }
  return 0;
}

static_assert(controlId("Text1") == 1001 && controlId("Label38") == 2038 && controlId("Image10") == 3010 &&
              controlId("Command1") == 4001 && controlId("Timer1") == 0);

}  // namespace sunrise::win32
