#pragma once
// A layer that looks the same from frame to frame, drawn once into an image at the device pixel ratio and
// copied into every frame after. It is drawn again when what it shows, the ratio, the painter's font or
// its place within a device pixel changes, so a copy looks exactly like the layer drawn in place.

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <cmath>

class TMapSprite {
 public:
  // Paint draws in the view's logical coordinates and within the area (which leaves room for its
  // antialiased edges); the key names what it shows.
  template <typename Paint>
  void Draw(QPainter& painter, const QRectF& area, qreal ratio, const QString& key, Paint paint) {
    // The image starts on a whole device pixel at or before the area's corner.
    const QPointF corner(std::floor(area.left() * ratio), std::floor(area.top() * ratio));
    const QString fullKey = key + u'|' + painter.font().toString();
    const QPointF phase = area.topLeft() * ratio - corner;
    const QSize pixels(static_cast<int>(std::ceil(area.width() * ratio + phase.x())),
                       static_cast<int>(std::ceil(area.height() * ratio + phase.y())));
    if (fullKey != FKey || ratio != FRatio || phase != FPhase || pixels != FImage.size()) {
      FKey = fullKey;
      FRatio = ratio;
      FPhase = phase;
      FImage = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
      FImage.setDevicePixelRatio(ratio);
      FImage.fill(Qt::transparent);
      QPainter sprite(&FImage);
      sprite.setFont(painter.font());
      sprite.translate(-corner / ratio);
      paint(sprite);
    }
    painter.drawImage(corner / ratio, FImage);
  }

 private:
  QImage FImage;
  QString FKey;
  qreal FRatio = 0;
  QPointF FPhase{-1, -1};
};
