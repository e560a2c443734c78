#pragma once

#include <QClipboard>
#include <QLineEdit>

#include "input/field_texts.h"

class QMenu;

namespace sunrise::shell {

// An input field of the main window: a line edit whose typed characters
// pass the field's key filter (upper-cased, or cancelled), and whose pasted
// text, from the keyboard, the context menu or the mouse's middle button,
// passes the filter of pasted text. Nothing reaches the field unfiltered:
// drops and input methods are off. Undo, redo, copy, cut, select-all and
// the keys that move the caret work as in any line edit.
class FieldEdit : public QLineEdit {
  Q_OBJECT

 public:
  // The field picks the filter; its control name is the object name.
  explicit FieldEdit(Field field, QWidget* parent = nullptr);

  Field field() const { return field_; }

  // Inserts what the field takes of text (filterPastedText) in place of the
  // selection, as one step that undo takes back. Nothing happens when no
  // character of it is taken.
  void pasteFiltered(const QString& text);
  // The line edit's own context menu, with Paste going through the filter.
  // The caller owns it.
  QMenu* createFieldContextMenu();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  void pasteFrom(QClipboard::Mode mode);
  // Ends the undo step at the caret, so that a paste is undone by itself, as
  // the line edit's own paste is.
  void endUndoStep();

  Field field_;
};

}  // namespace sunrise::shell
