#pragma once

#include <QMenu>

#include <optional>

namespace sunrise::shell {

class FramedWindow;

// The window menu of a window that draws its own caption, with the items
// the desktop's window menu has for a window of fixed size:
// Restore (only while the window is minimised or maximised),
// the Move item, Size (never: the size is fixed), Minimise,
// Maximise (never), and after a line Close with Alt+F4 beside it.
// Restoring, minimising and closing act on the window; what the Move item
// does the window connects. Alt+F4 chooses Close also while the menu
// is closed, and Alt+Space opens the menu from the keyboard.
class SystemMenu : public QMenu {
  Q_OBJECT

 public:
  enum class Item { Restore, Move, Size, Minimise, Maximise, Close };

  explicit SystemMenu(FramedWindow* window);

  QAction* action(Item item) const;
  // The items' texts in the language the texts have.
  void showTexts();
  // Enables the items that fit a window in this state.
  void enableFor(Qt::WindowStates state);

  // Opens the menu with its top-left corner at the point, in screen
  // coordinates, and returns at once.
  void open(QPoint globalPos);
  // Opens the menu under the caption's left end, its first item that can
  // be chosen highlighted.
  void openFromKeyboard();
  // Opens the menu under the caption's left end for a click on the icon,
  // pressed at the event time given: a second press on the icon within the
  // double-click time closes the window.
  void openFromIcon(quint64 pressedAt);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FramedWindow* window_;
  QAction* actions_[6] = {};
  std::optional<quint64> openedFromIconAt_;  // the event time of the press on the icon that opened the menu
};

}  // namespace sunrise::shell
