#pragma once

#include <string>
#include <string_view>

// Text the user typed, or that came from outside, as a message may show it
// on a terminal: every character that the terminal would act on rather
// than show, or that would turn the line around, is written out as an
// escape, so that a message can neither drive the terminal (set its title,
// clear its screen) nor hide or reorder what it quotes.
namespace sunrise {

// The text with these written as escapes:
// - the C0 controls, DEL and ESC among them, as \x1b;
// - the C1 controls (U+0080 ... U+009F), the line and paragraph separators
//   and the bidirectional controls (U+061C, U+200E, U+200F, U+202A ...
//   U+202E, U+2066 ... U+2069) as \u202e;
// - each byte that is not part of a well-formed UTF-8 character as \xff.
// Everything else, the backslash too, is copied as it is.
std::string visibleText(std::string_view text);

// The same for a message of several lines that holds such text: its line
// feeds are kept, everything else is escaped as visibleText does.
std::string visibleLines(std::string_view text);

}  // namespace sunrise
