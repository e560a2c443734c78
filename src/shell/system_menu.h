#pragma once

#include <QMenu>

namespace sunrise::shell {

// The window menu of a window that draws its own caption, with the items
// the desktop's window menu has for a window of fixed size:
// "Восстановить" (only while the window is minimised or maximised),
// "Переместить", "Размер" (never: the size is fixed), "Свернуть",
// "Развернуть" (never), and after a line "Закрыть" with Alt+F4 beside it.
// The menu only offers the items; the window connects what they do. Alt+F4
// chooses "Закрыть" also while the menu is closed.
class SystemMenu : public QMenu {
  Q_OBJECT

 public:
  enum class Item { Restore, Move, Size, Minimise, Maximise, Close };

  explicit SystemMenu(QWidget* window);

  QAction* action(Item item) const;
  // Enables the items that fit a window in this state.
  void enableFor(Qt::WindowStates state);

 private:
  QAction* actions_[6] = {};
};

}  // namespace sunrise::shell
