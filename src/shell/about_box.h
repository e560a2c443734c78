#pragma once

#include <QWidget>

#include "window/controls.h"

class QCloseEvent;

namespace sunrise::shell {

// The About box "spr": the program's purpose, its version and its author.
// Ok discards it; closing it through its frame ends the program, which the
// box tells through closedThroughFrame.
class AboutBox : public QWidget {
  Q_OBJECT

 public:
  // The client area, fixed, in pixels (6510 × 3975 twips).
  static constexpr int kClientWidth = pixels(kAboutClientWidth);
  static constexpr int kClientHeight = pixels(kAboutClientHeight);

  explicit AboutBox(QWidget* parent = nullptr);

  // Takes the box off the screen and discards it, without telling
  // closedThroughFrame.
  void discard();

 signals:
  void okClicked();
  void closedThroughFrame();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool discarding_ = false;
};

}  // namespace sunrise::shell
