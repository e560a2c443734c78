#pragma once

#include <QPointer>

#include <cstdint>
#include <string_view>

#include "input/field_texts.h"
#include "shell/about_box.h"
#include "shell/framed_window.h"
#include "solar/observer_input.h"
#include "solar/day_result.h"
#include "window/result_window.h"

class QCloseEvent;
class QLabel;
class QTimer;

namespace sunrise::shell {

class PictureBox;
class Services;

// The main window. It binds its controls (named as in the window's design:
// Text1 ... Text12, Label1 ... Label38, Image1 ... Image10, Command1) to the
// core's commands and keeps the observer's input and the day's result for
// its whole life. It draws its own frame, and its caption is painted as a
// gradient; the controls stand on the client area inside the frame.
class Form1 : public FramedWindow {
  Q_OBJECT

 public:
  // The client area, fixed, in pixels (10380 × 6735 twips).
  static constexpr int kClientWidth = 692;
  static constexpr int kClientHeight = 449;

  explicit Form1(Services& services, QWidget* parent = nullptr);
  ~Form1() override;

  // The Compute command of Command1.
  void compute();
  // The Year report command of Image8: the report to the end of the year,
  // written to the report folder. The window's events run once a day; the
  // commands and the fields stay disabled until the report has finished.
  void yearReport();
  bool reportRunning() const { return reportRunning_; }
  // One tick of Timer2: the farewell after a year report.
  void farewellTick();
  // The About box, opened by Image3; null while none is open.
  AboutBox* aboutBox() const { return about_; }
  // The reset key (F1): empties the results and shows the day banner and the
  // year-report button again.
  void clearResults();

  const sunrise::ObserverInput& observerInput() const { return input_; }
  const sunrise::DayResult& dayResult() const { return dayResult_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls();
  void applyTabOrder();
  void showClock();
  void showAbout();
  void askExit();
  void openCoordinatesPage();
  void setReportControlsEnabled(bool enabled);
  sunrise::FieldTexts readFields() const;
  void writeFields(const sunrise::FieldTexts& fields);
  // The Change event of the field Text1 ... Text12: its live check, with
  // the warning box when the value is impossible.
  void onTextChange(std::string_view name, const QString& text);

  sunrise::ResultWindow readResultWindow() const;
  void writeResultWindow(const sunrise::ResultWindow& window);

  QLabel* label(std::string_view name) const;
  PictureBox* picture(std::string_view name) const;

  Services& services_;
  sunrise::ObserverInput input_;
  sunrise::DayResult dayResult_;
  QTimer* timer1_ = nullptr;
  QTimer* timer2_ = nullptr;
  std::int16_t farewellTicks_ = 0;  // held at 5 once it gets there
  bool reportRunning_ = false;
  bool aboutPressed_ = false;
  bool exitPressed_ = false;
  QPointer<AboutBox> about_;
};

}  // namespace sunrise::shell
