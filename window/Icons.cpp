/*
 * Loads an SVG from the ":/icons/" resources by name and renders it into square, transparent
 * images. LineIcon first swaps the "currentColor" placeholder for the given colour, then bundles
 * several renderings into one QIcon. PictureIcon renders once at an exact size. An unreadable file
 * gives empty SVG data, so the renderer is invalid and the images stay transparent.
 */
#include "Icons.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {

QByteArray SvgText(const QString& name) {
  QFile file(QStringLiteral(":/icons/") + name + QStringLiteral(".svg"));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage Render(QSvgRenderer& renderer, int pixels) {
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  if (!renderer.isValid()) return image;
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

}  // namespace

QIcon LineIcon(const QString& name, const QColor& color, int size) {
  QByteArray svg = SvgText(name);
  svg.replace("currentColor", color.name().toLatin1());
  QSvgRenderer renderer(svg);
  QIcon icon;
  // One pixmap per density the screens may ask for; Qt picks the closest.
  for (const qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
    // At ratio 1.5 a 20-pixel icon becomes a 30-pixel image; the ratio set next makes Qt count it
    // as 20 logical pixels.
    QPixmap pixmap = QPixmap::fromImage(Render(renderer, qRound(size * ratio)));
    pixmap.setDevicePixelRatio(ratio);
    icon.addPixmap(pixmap);
  }
  return icon;
}

QImage PictureIcon(const QString& name, int size) {
  QSvgRenderer renderer(SvgText(name));
  return Render(renderer, size);
}
