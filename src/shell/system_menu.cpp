/*
 * Builds a window's menu once and opens it at a point, from the keyboard or for a click on the
 * caption icon. The actions sit in an array indexed by the item's enum value, through which texts
 * and enabling reach them. Before each showing the enabled state is taken afresh from the window.
 * While open, the menu filters its own mouse presses, so that a press on the icon can close the
 * menu and, as a double click, the window.
 */
#include "shell/system_menu.h"

#include <QApplication>
#include <QKeySequence>
#include <QMouseEvent>
#include <QShortcut>
#include <QTimer>

#include <utility>

#include "shell/framed_window.h"
#include "shell/utf8_text.h"
#include "texts/texts.h"

namespace sunrise::shell {

SystemMenu::SystemMenu(FramedWindow* window) : QMenu(window), window_(window) {
  setObjectName(QStringLiteral("systemMenu"));
  const auto add = [this](Item item) {
    QAction* a = addAction(QString());
    actions_[static_cast<int>(item)] = a;
    return a;
  };
  add(Item::Restore);
  add(Item::Move);
  add(Item::Size)->setEnabled(false);
  add(Item::Minimise);
  add(Item::Maximise)->setEnabled(false);
  addSeparator();
  QAction* close = add(Item::Close);
  // Goes through the whole array, so it must come after the last add().
  showTexts();
  close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
  close->setShortcutContext(Qt::WindowShortcut);
  close->setShortcutVisibleInContextMenu(true);
  QFont bold = close->font();
  bold.setBold(true);
  close->setFont(bold);
  // The window has to own the action too, or its shortcut would not work while the menu is hidden.
  window->addAction(close);
  enableFor(window->windowState());

  connect(action(Item::Restore), &QAction::triggered, window, &QWidget::showNormal);
  connect(action(Item::Minimise), &QAction::triggered, window, &QWidget::showMinimized);
  connect(close, &QAction::triggered, window, &QWidget::close);
  connect(this, &QMenu::aboutToShow, this, [this] {
    enableFor(window_->windowState());
    // Undoes what a press on the icon set in an earlier showing, so that presses elsewhere outside
    // the menu are replayed again.
    setAttribute(Qt::WA_NoMouseReplay, false);
  });
  auto* altSpace = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), window);
  connect(altSpace, &QShortcut::activated, this, &SystemMenu::openFromKeyboard);
  installEventFilter(this);
}

void SystemMenu::showTexts() {
  const std::pair<Item, Text> items[] = {{Item::Restore, Text::restoreItem},   {Item::Move, Text::moveItem},
                                         {Item::Size, Text::sizeItem},         {Item::Minimise, Text::minimiseItem},
                                         {Item::Maximise, Text::maximiseItem}, {Item::Close, Text::closeItem}};
  for (const auto& [item, key] : items) action(item)->setText(qs(text(key)));
}

QAction* SystemMenu::action(Item item) const { return actions_[static_cast<int>(item)]; }

void SystemMenu::enableFor(Qt::WindowStates state) {
  action(Item::Restore)->setEnabled(state & (Qt::WindowMinimized | Qt::WindowMaximized));
  action(Item::Minimise)->setEnabled(!(state & Qt::WindowMinimized));
}

void SystemMenu::open(QPoint globalPos) { popup(globalPos); }

void SystemMenu::openFromKeyboard() {
  open(window_->systemMenuPlace());
  // In a normal window Restore is disabled, so the highlight lands on Move.
  for (QAction* a : actions()) {
    if (a->isEnabled() && !a->isSeparator()) {
      setActiveAction(a);
      break;
    }
  }
}

void SystemMenu::openFromIcon(quint64 pressedAt) {
  openedFromIconAt_ = pressedAt;
  open(window_->systemMenuPlace());
}

bool SystemMenu::eventFilter(QObject* watched, QEvent* event) {
  // A press on the icon while the menu is open closes the menu and does not
  // open it again; when it comes within a double-click of the press that
  // opened the menu, it closes the window.
  if (watched == this && event->type() == QEvent::MouseButtonPress) {
    const auto* press = static_cast<QMouseEvent*>(event);
    const QPoint global = press->globalPosition().toPoint();
    if (!rect().contains(press->position().toPoint()) && !window_->windowIcon().isNull() &&
        window_->captionIconRect().contains(window_->mapFromGlobal(global))) {
      // Without this the press that closes the menu would be replayed to the window below and
      // could open it again.
      setAttribute(Qt::WA_NoMouseReplay);
      // Both times are event timestamps in milliseconds: opened at 10000 and pressed at 10300,
      // with an interval of 400, gives 300 and closes. The close is queued, so the menu finishes
      // with this press first.
      if (press->button() == Qt::LeftButton && openedFromIconAt_ &&
          press->timestamp() - *openedFromIconAt_ < static_cast<quint64>(QApplication::doubleClickInterval()))
        QTimer::singleShot(0, window_, &QWidget::close);
      openedFromIconAt_.reset();
    }
  }
  return QMenu::eventFilter(watched, event);
}

}  // namespace sunrise::shell
