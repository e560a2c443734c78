/*
 * Renders an SVG resource into a transparent image of the asked size, then mirrors it, then greys
 * it, and hands it back as a pixmap.
 */
#include "shell/pictures.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace sunrise::shell {

QPixmap picture(const QString& name, QSize size, Mirror mirror, Tint tint) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(name));
  {
    QPainter painter(&image);
    renderer.render(&painter);
  }
  if (mirror == Mirror::Yes) image = image.mirrored(true, false);
  if (tint == Tint::Grey) {
    // Keeps the transparency while turning every colour into its grey.
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        // The channels are premultiplied and their weighted mean cannot exceed alpha, so the pixel
        // stays valid: red 128 at alpha 128 becomes grey 44 at alpha 128.
        const int g = qGray(line[x]);
        line[x] = qRgba(g, g, g, qAlpha(line[x]));
      }
    }
  }
  return QPixmap::fromImage(image);
}

}  // namespace sunrise::shell
