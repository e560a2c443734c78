#pragma once

class QWidget;

namespace sunrise::shell {

// Puts a top-level window in the middle of the free area of its screen
// (the primary screen while it has none), as the program's windows start.
void centreOnScreen(QWidget& window);

}  // namespace sunrise::shell
