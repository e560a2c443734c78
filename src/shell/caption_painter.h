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
// the black end and the title in white. It stands in front of the window's
// frame procedure: it paints the band, then lets the frame paint everything
// else around it. It serves one window, the first it is installed on, for
// that window's whole life.
class CaptionPainter {
 public:
  CaptionPainter() = default;
  CaptionPainter(const CaptionPainter&) = delete;
  CaptionPainter& operator=(const CaptionPainter&) = delete;

  // Installs the painter on the window; does nothing once installed, on
  // this or any other window. The painter must outlive the window.
  void install(FramedWindow& window);
  bool installed() const { return static_cast<bool>(previous_); }

  // The painter's frame procedure: the band on every paint of the frame,
  // and at once when the window is resized or restored; everything else
  // goes on to the procedure it replaced.
  void captionWndProc(const FrameCall& call);

  // Paints the band laid out for the window into an off-screen picture and
  // copies it in one block to the window's painter.
  void drawGradientCaption(QPainter& window, const CaptionBand& band, RgbColour start, RgbColour end);

 private:
  void readCaptionFont();

  QPointer<FramedWindow> target_;
  FrameProcedure previous_;
  QIcon icon_;                        // read once, at installation
  std::optional<QFont> captionFont_;  // read once, at installation (readCaptionFont)
};

// Installs the program's caption painter on its main window, the first
// step of the window's start.
void hookCaption(FramedWindow& window);

}  // namespace sunrise::shell
