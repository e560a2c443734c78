/*
 * Turns the engine's style records into Qt fonts, colours and palettes and sets them on widgets.
 * The caption functions measure with the label's current font, so a style has to be applied before
 * the caption.
 */
#include "shell/look.h"

#include <QLabel>
#include <QPalette>

#include "shell/utf8_text.h"
#include "window/controls.h"

namespace sunrise::shell {

QColor colourOf(RgbColour rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

QFont fontOf(const TextStyle& style) {
  // The family, or where the system lacks it a face with its widths.
  QStringList families{qs(style.family)};
  // Qt tries the families in list order, so the style's own family comes first.
  for (std::string_view twin : metricTwins(style.family)) families << qs(twin);
  QFont font;
  font.setFamilies(families);
  font.setPointSizeF(style.points);
  font.setBold(style.bold);
  font.setItalic(style.italic);
  return font;
}

void applyStyle(QLabel& label, const TextStyle& style) {
  label.setFont(fontOf(style));
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, colourOf(style.colour));
  label.setPalette(palette);
  // A style that is not opaque lets the parent show through behind the text.
  label.setAutoFillBackground(style.opaque);
}

void applyWorkspaceFace(QWidget& button) {
  QPalette palette = button.palette();
  palette.setColor(QPalette::Button, colourOf(kWorkspaceGrey));
  button.setPalette(palette);
}

void setCaption(QLabel& label, const QString& text) {
  label.setText(text);
  label.adjustSize();
}

void setWrappedCaption(QLabel& label, const QString& text, int widest) {
  label.setText(text);
  // Wrapping left on by an earlier call would spoil the one-line measurement. With widest 200, a
  // caption 320 wide becomes 200 wide and as high as its wrapped lines need; one 150 wide stays on
  // one line.
  label.setWordWrap(false);
  QSize size = label.sizeHint();
  if (size.width() > widest) {
    label.setWordWrap(true);
    size = QSize(widest, label.heightForWidth(widest));
  }
  label.resize(size);
}

QString messageTitle() { return qs(text(kBoxTitle)); }

}  // namespace sunrise::shell
