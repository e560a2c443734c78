#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace sunrise::shell {

// The window's pictures, drawn from the SVG files of the resource file at
// the size in pixels that their control shows.
enum class Mirror { No, Yes };
enum class Tint { Colour, Grey };

QPixmap picture(const QString& name, QSize size, Mirror mirror = Mirror::No,
                Tint tint = Tint::Colour);

}  // namespace sunrise::shell
