#pragma once

#include <QDialog>

#include "window/window_services.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The box of the almanac item: the almanac's rows under their heading,
// and the three fields it was computed for (zone time, observed bearing,
// height of eye) with a warning beside each text refused. Recompute shows
// what the engine makes of the fields as they stand.
namespace sunrise::shell {

class AlmanacDialog : public QDialog {
 public:
  AlmanacDialog(const AlmanacBoxView& view, AlmanacRecompute recompute, QWidget* parent = nullptr);

  // Shows the view: its rows, its texts and its warnings.
  void showView(const AlmanacBoxView& view);

  QLabel* heading() const { return heading_; }
  QTableWidget* table() const { return table_; }
  QLineEdit* timeEdit() const { return time_; }
  QLineEdit* bearingEdit() const { return bearing_; }
  QLineEdit* eyeHeightEdit() const { return eyeHeight_; }
  QLabel* timeWarning() const { return timeWarning_; }
  QLabel* bearingWarning() const { return bearingWarning_; }
  QLabel* eyeHeightWarning() const { return eyeHeightWarning_; }
  QPushButton* recomputeButton() const { return recompute_; }

 private:
  void recompute();

  AlmanacRecompute recomputeView_;
  QLabel* heading_ = nullptr;
  QTableWidget* table_ = nullptr;
  QLineEdit* time_ = nullptr;
  QLineEdit* bearing_ = nullptr;
  QLineEdit* eyeHeight_ = nullptr;
  QLabel* timeWarning_ = nullptr;
  QLabel* bearingWarning_ = nullptr;
  QLabel* eyeHeightWarning_ = nullptr;
  QPushButton* recompute_ = nullptr;
};

}  // namespace sunrise::shell
