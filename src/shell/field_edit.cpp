#include "shell/field_edit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>

#include "input/fields.h"
#include "input/key_filters.h"
#include "shell/utf8_text.h"

namespace sunrise::shell {
namespace {

// The editing and caret keys the line edit acts on itself. Some of them
// carry a control character (Ctrl+C, Ctrl+Z, Ctrl+A; Delete carries 127 on
// X11), which the key filter would cancel; they go to the line edit as they
// are.
constexpr QKeySequence::StandardKey kEditingKeys[] = {
    QKeySequence::Undo,
    QKeySequence::Redo,
    QKeySequence::SelectAll,
    QKeySequence::Copy,
    QKeySequence::Cut,
    QKeySequence::Delete,
    QKeySequence::DeleteStartOfWord,
    QKeySequence::DeleteEndOfWord,
    QKeySequence::DeleteEndOfLine,
    QKeySequence::DeleteCompleteLine,
    QKeySequence::MoveToNextChar,
    QKeySequence::MoveToPreviousChar,
    QKeySequence::MoveToNextWord,
    QKeySequence::MoveToPreviousWord,
    QKeySequence::MoveToStartOfLine,
    QKeySequence::MoveToEndOfLine,
    QKeySequence::MoveToStartOfBlock,
    QKeySequence::MoveToEndOfBlock,
    QKeySequence::SelectNextChar,
    QKeySequence::SelectPreviousChar,
    QKeySequence::SelectNextWord,
    QKeySequence::SelectPreviousWord,
    QKeySequence::SelectStartOfLine,
    QKeySequence::SelectEndOfLine,
    QKeySequence::SelectStartOfBlock,
    QKeySequence::SelectEndOfBlock,
};

// The Paste item of the line edit's own menu: named "edit-paste" by newer
// Qt versions, known by its text (with the shortcut after a tab, in the
// language of Qt's translation) by older ones.
bool isPasteAction(const QAction* action) {
  return action->objectName() == QLatin1String("edit-paste") ||
         action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste");
}

bool isEditingKey(QKeyEvent* event) {
  if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
    return true;
  for (QKeySequence::StandardKey key : kEditingKeys)
    if (event->matches(key)) return true;
  return false;
}

}  // namespace

FieldEdit::FieldEdit(Field field, QWidget* parent) : QLineEdit(parent), field_(field) {
  setObjectName(qs(fieldRow(field).control));
  setAcceptDrops(false);
  setAttribute(Qt::WA_InputMethodEnabled, false);
}

void FieldEdit::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste)) {
    // Ctrl+Shift+Insert pastes the mouse selection where there is one.
    const bool selection = event->key() == Qt::Key_Insert &&
                           event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                           QGuiApplication::clipboard()->supportsSelection();
    pasteFrom(selection ? QClipboard::Selection : QClipboard::Clipboard);
    event->accept();
    return;
  }
  if (event->text().isEmpty() || isEditingKey(event)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (event->text().size() > 1 && !(event->text().size() == 2 && event->text().at(0).isHighSurrogate())) {
    // Several characters from one key (a compose sequence): each passes the
    // filter, as pasted text does.
    if (!isReadOnly()) pasteFiltered(event->text());
    event->accept();
    return;
  }
  const TypedCharacter typed = filterTypedCharacter(field_, std8(event->text()));
  event->accept();
  if (typed.code == 0) return;  // cancelled: the text stays as it is
  if (typed.code == kBackspace) {
    // A backspace character from another key (Ctrl+H) erases as Backspace does.
    if (!isReadOnly()) backspace();
    return;
  }
  QKeyEvent upper(event->type(), event->key(), event->modifiers(), qs(typed.text), event->isAutoRepeat(),
                  static_cast<quint16>(event->count()));
  QLineEdit::keyPressEvent(&upper);
  event->setAccepted(upper.isAccepted());
}

void FieldEdit::pasteFiltered(const QString& text) {
  const qsizetype kept = this->text().size() - selectedText().size();
  const std::string taken = filterPastedText(field_, std8(text), static_cast<std::size_t>(kept));
  if (taken.empty()) return;
  endUndoStep();
  insert(qs(taken));
  endUndoStep();
}

void FieldEdit::endUndoStep() {
  // The line edit ends an undo step whenever the caret moves, so a move
  // there and back ends it without changing anything the user sees; the
  // selection is put back as it was.
  const int length = static_cast<int>(text().size());
  if (length == 0) return;
  const int caret = cursorPosition();
  const int start = selectionStart();
  const int selected = static_cast<int>(selectedText().size());
  setCursorPosition(caret > 0 ? caret - 1 : caret + 1);
  setCursorPosition(caret);
  if (selected == 0) return;
  if (caret == start) {
    setSelection(start + selected, -selected);
  } else {
    setSelection(start, selected);
  }
}

void FieldEdit::pasteFrom(QClipboard::Mode mode) {
  if (isReadOnly()) return;
  pasteFiltered(QGuiApplication::clipboard()->text(mode));
}

void FieldEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
    // The X11 selection paste of the middle button.
    if (!isReadOnly()) {
      deselect();
      pasteFrom(QClipboard::Selection);
    }
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

QMenu* FieldEdit::createFieldContextMenu() {
  QMenu* menu = createStandardContextMenu();
  for (QAction* action : menu->actions()) {
    if (!isPasteAction(action)) continue;
    action->disconnect(this);
    connect(action, &QAction::triggered, this, [this] { pasteFrom(QClipboard::Clipboard); });
  }
  return menu;
}

void FieldEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createFieldContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void FieldEdit::inputMethodEvent(QInputMethodEvent* event) {
  // Input methods are off for the fields; should one still send text, its
  // committed text is filtered as pasted text is, and its composing text is
  // not shown.
  if (!event->commitString().isEmpty()) pasteFiltered(event->commitString());
  event->accept();
}

}  // namespace sunrise::shell
