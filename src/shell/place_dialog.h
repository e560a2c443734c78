#pragma once

#include <QDialog>

#include <cstddef>
#include <functional>
#include <string>

#include "window/place_box.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The box of the place item: the name as typed, the places found under it
// and the message of the engine's view. It shows what the engine hands it
// and hands back the typing, the row taken (a double click, Enter or Take)
// and its closing; it waits for nothing.
namespace sunrise::shell {

class PlaceDialog : public QDialog {
 public:
  struct Events {
    std::function<void(const std::string&)> typed;
    std::function<void(std::size_t)> chosen;  // the row of the view shown
    std::function<void()> closed;             // Cancel, Escape or the frame
  };

  PlaceDialog(Events events, QWidget* parent = nullptr);

  // Shows the view: its rows with the best one current, its message, and
  // the name when it is not what the field holds.
  void showView(const PlaceBoxView& view);

  QLineEdit* nameEdit() const { return name_; }
  QListWidget* rows() const { return rows_; }
  QLabel* message() const { return message_; }
  QPushButton* takeButton() const { return take_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void takeCurrent();

  Events events_;
  QLineEdit* name_ = nullptr;
  QListWidget* rows_ = nullptr;
  QLabel* message_ = nullptr;
  QPushButton* take_ = nullptr;
};

}  // namespace sunrise::shell
