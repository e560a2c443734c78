#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace sunrise::shell {

// A picture drawn as it is or mirrored left to right, in colour or grey.
enum class Mirror { No, Yes };
enum class Tint { Colour, Grey };

// The window's pictures, drawn from the SVG files of the resource file at
// the size in pixels that their control shows.
QPixmap picture(const QString& name, QSize size, Mirror mirror = Mirror::No,
                Tint tint = Tint::Colour);

}  // namespace sunrise::shell
