/*
 * Turns the engine's style descriptions into Qt fonts, colours and palettes and applies them to
 * widgets.
 */
#include "shell/look.h"

#include <QLabel>
#include <QPalette>

#include "shell/utf8_text.h"
#include "window/window_services.h"

namespace sunrise::shell {

QColor colourOf(Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

QFont fontOf(const TextStyle& style) {
  // The family, or where the system lacks it a face with its widths.
  QStringList families{qs(style.family)};
  for (std::string_view twin : metricTwins(style.family)) families << qs(twin);
  QFont font;
  // Qt tries the families in this order, so a twin serves only when the named one is not found.
  font.setFamilies(families);
  font.setPointSizeF(style.points);
  font.setBold(style.bold);
  font.setItalic(style.italic);
  return font;
}

void applyStyle(QLabel& label, const TextStyle& style) {
  label.setFont(fontOf(style));
  // A changed copy of the label's own palette, so its other colours stay.
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, colourOf(style.colour));
  label.setPalette(palette);
  label.setAutoFillBackground(style.opaque);
}

void applyWorkspaceFace(QWidget& button) {
  QPalette palette = button.palette();
  palette.setColor(QPalette::Button, colourOf(kWorkspaceGrey));
  button.setPalette(palette);
}

void setCaption(QLabel& label, const QString& text) {
  label.setText(text);
  // Must follow setText, as the size is computed from the new text.
  label.adjustSize();
}

QString messageTitle() { return qs(kMessageTitle); }

}  // namespace sunrise::shell
