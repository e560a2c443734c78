#include "shell/caption_painter.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace sunrise::shell {
namespace {

QRect toQRect(const PixelRect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

RgbColour toRgb(const QColor& c) {
  return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
          static_cast<std::uint8_t>(c.blue())};
}

// A title of at most 254 characters, its leading spaces removed.
QString captionTitle(const QString& windowTitle) {
  QString title = windowTitle.left(254);
  qsizetype blanks = 0;
  while (blanks < title.size() && title.at(blanks) == QLatin1Char(' ')) ++blanks;
  return title.mid(blanks);
}

}  // namespace

void CaptionPainter::install(FramedWindow& window) {
  if (installed_) return;
  installed_ = true;
  target_ = &window;
  icon_ = window.windowIcon();
  readCaptionFont();
  window.setCaptionPainter(this);
}

void CaptionPainter::readCaptionFont() {
  // Without a caption font from the desktop the window's own font serves.
  captionFont_ = captionFont();
}

void CaptionPainter::paint(QPainter& painter) {
  FramedWindow* window = target_.data();
  if (!window) return;
  const CaptionBand band = captionBand(window->width(), frameMetrics(), !icon_.isNull());
  if (band.stripCount == 0) return;  // too narrow: the frame's own caption shows
  // The band covers the frame's caption up to the excluded rectangle's end;
  // from there on the frame's painting stays.
  painter.save();
  painter.setClipRect(toQRect(band.excluded), Qt::IntersectClip);
  drawGradientCaption(painter, band, RgbColour{}, toRgb(captionColour(window->isActiveWindow())));
  painter.restore();
}

void CaptionPainter::drawGradientCaption(QPainter& window, const CaptionBand& band, RgbColour start, RgbColour end) {
  FramedWindow* target = target_.data();
  if (!target || band.stripCount == 0) return;

  // The off-screen picture is 50 pixels high, or as high as a taller band.
  // On a screen with more device pixels to a pixel it has as many, so that
  // the title stays sharp; it is drawn on in pixels all the same.
  const qreal scale = target->devicePixelRatioF();
  QImage memory(QSize(target->width(), band.pictureHeight) * scale, QImage::Format_RGB32);
  memory.setDevicePixelRatio(scale);
  memory.fill(Qt::black);
  QPainter p(&memory);

  const std::vector<RgbColour> colours = makeGradient(start, end, band.stripCount);
  for (std::size_t i = 0; i < band.strips.size(); ++i)
    p.fillRect(toQRect(band.strips[i]), QColor(colours[i].red, colours[i].green, colours[i].blue));

  if (band.hasIcon) {
    // The icon's colour image only, without its mask: its transparent
    // parts show black.
    const QRect place = toQRect(band.icon);
    const QImage image = icon_.pixmap(place.size(), scale).toImage().convertToFormat(QImage::Format_RGB32);
    p.drawImage(place, image);
  }

  p.setFont(captionFont_.value_or(target->font()));
  p.setPen(QColor(255, 255, 255));
  const QRect text = toQRect(band.text);
  const QString title =
      p.fontMetrics().elidedText(captionTitle(target->windowTitle()), Qt::ElideRight, text.width());
  p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
  p.end();

  window.save();
  const QRect copied = toQRect(band.copied);
  window.drawImage(QRectF(copied), memory,
                   QRectF(copied.x() * scale, copied.y() * scale, copied.width() * scale, copied.height() * scale));
  window.restore();
}

void hookCaption(FramedWindow& window) {
  static CaptionPainter painter;
  painter.install(window);
}

}  // namespace sunrise::shell
