#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "window/controls.h"
#include "commands/result_window.h"

class QLabel;
class QWidget;

// The look the windows share, from the engine's descriptions: fonts,
// colours, the button face and the title of the message boxes.
namespace sunrise::shell {

QColor colourOf(RgbColour rgb);
QFont fontOf(const TextStyle& style);
// Font, text colour and background of a label.
void applyStyle(QLabel& label, const TextStyle& style);
// A button's face in the colour of the application workspace.
void applyWorkspaceFace(QWidget& button);

// Sets a label's caption and sizes the label to it.
void setCaption(QLabel& label, const QString& text);
// The same for a label no wider than widest (pixels): a longer caption
// wraps onto further lines, at spaces and other breaks, and the label
// grows downwards to hold them.
void setWrappedCaption(QLabel& label, const QString& text, int widest);

QString messageTitle();

}  // namespace sunrise::shell
