#pragma once

#include <QWidget>

#include <string_view>

#include "input/observer_input.h"
#include "solar/day_result.h"
#include "solar/result_window.h"

class QLabel;
class QTimer;

namespace sunrise::shell {

class PictureBox;

// The main window. It binds its controls (named as in the window's design:
// Text1 ... Text12, Label1 ... Label38, Image1 ... Image10, Command1) to the
// core's commands and keeps the observer's input and the day's result for
// its whole life.
class Form1 : public QWidget {
  Q_OBJECT

 public:
  // The client area, fixed, in pixels (10380 × 6735 twips).
  static constexpr int kClientWidth = 692;
  static constexpr int kClientHeight = 449;

  explicit Form1(QWidget* parent = nullptr);

  // The Compute command of Command1.
  void compute();
  // The reset key (F1): empties the results and shows the day banner and the
  // year-report button again.
  void clearResults();

  const sunrise::ObserverInput& observerInput() const { return input_; }
  const sunrise::DayResult& dayResult() const { return dayResult_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void applyTabOrder();
  void showClock();

  sunrise::ResultWindow readResultWindow() const;
  void writeResultWindow(const sunrise::ResultWindow& window);

  QLabel* label(std::string_view name) const;
  PictureBox* picture(std::string_view name) const;

  sunrise::ObserverInput input_;
  sunrise::DayResult dayResult_;
  QTimer* timer1_ = nullptr;
  QTimer* timer2_ = nullptr;
};

}  // namespace sunrise::shell
