#pragma once

class QWidget;

namespace sunrise::shell {

// Installs the painter of the window's caption (a gradient from black to the
// caption colour, with the icon and a white title). The window calls it
// first when it loads. Until the painter is in place the caption is the
// window system's own, and this does nothing.
void hookCaption(QWidget& window);

}  // namespace sunrise::shell
