#include "shell/caption_painter.h"

namespace sunrise::shell {

void hookCaption(QWidget& window) { (void)window; }

}  // namespace sunrise::shell
