#pragma once

#include <QFont>
#include <QIcon>
#include <QPointer>

#include <optional>

#include "window/caption_geometry.h"
#include "shell/framed_window.h"

class QPainter;

namespace sunrise::shell {

// Paints a window's caption as a gradient from black at the left to the
// caption colour at the right (the active or the inactive one, as the
// window is), in strips about eight pixels wide, with the window's icon on
// the black end and the title in white. The frame calls it each time it
// paints itself, and the band then covers the frame's own caption. It
// serves one window, the first it is installed on, for that window's
// whole life.
class CaptionPainter {
 public:
  CaptionPainter() = default;
  CaptionPainter(const CaptionPainter&) = delete;
  CaptionPainter& operator=(const CaptionPainter&) = delete;

  // Installs the painter on the window; does nothing once installed, on
  // this or any other window. The painter must outlive the window.
  void install(FramedWindow& window);
  bool installed() const { return installed_; }

  // Paints the band over the frame just painted with the painter, whole,
  // in the colour of the window's present state.
  void paint(QPainter& painter);

  // Paints the band laid out for the window into an off-screen picture and
  // copies it in one block to the window's painter.
  void drawGradientCaption(QPainter& window, const CaptionBand& band, RgbColour start, RgbColour end);

 private:
  void readCaptionFont();

  bool installed_ = false;
  QPointer<FramedWindow> target_;
  QIcon icon_;                        // read once, at installation
  std::optional<QFont> captionFont_;  // read once, at installation (readCaptionFont)
};

// Installs the program's caption painter on its main window, the first
// step of the window's start.
void hookCaption(FramedWindow& window);

}  // namespace sunrise::shell
