#include "shell/system_menu.h"

#include <QKeySequence>

namespace sunrise::shell {

SystemMenu::SystemMenu(QWidget* window) : QMenu(window) {
  setObjectName(QStringLiteral("systemMenu"));
  const auto add = [this](Item item, const char* text) {
    QAction* a = addAction(QString::fromUtf8(text));
    actions_[static_cast<int>(item)] = a;
    return a;
  };
  add(Item::Restore, "Восстановить");
  add(Item::Move, "Переместить");
  add(Item::Size, "Размер")->setEnabled(false);
  add(Item::Minimise, "Свернуть");
  add(Item::Maximise, "Развернуть")->setEnabled(false);
  addSeparator();
  QAction* close = add(Item::Close, "Закрыть");
  close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
  close->setShortcutContext(Qt::WindowShortcut);
  close->setShortcutVisibleInContextMenu(true);
  QFont bold = close->font();
  bold.setBold(true);
  close->setFont(bold);
  window->addAction(close);
  enableFor(window->windowState());
}

QAction* SystemMenu::action(Item item) const { return actions_[static_cast<int>(item)]; }

void SystemMenu::enableFor(Qt::WindowStates state) {
  action(Item::Restore)->setEnabled(state & (Qt::WindowMinimized | Qt::WindowMaximized));
  action(Item::Minimise)->setEnabled(!(state & Qt::WindowMinimized));
}

}  // namespace sunrise::shell
