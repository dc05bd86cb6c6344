#include "MapAttribution.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <cmath>

namespace {

constexpr double Inset = 4;
constexpr double HaloWidth = 3;

QFont AttributionFont() {
  QFont font(QStringLiteral("Noto Sans CJK JP"));
  font.setPixelSize(10);
  return font;
}

}  // namespace

QString MapAttributionText() {
  return QStringLiteral("出典：気象庁「予報区等GISデータ」を加工して作成 / Natural Earth");
}

void TMapAttribution::Draw(QPainter& painter, QSizeF viewport, qreal ratio) {
  static const QFont font = AttributionFont();
  const QFontMetricsF metrics(font);
  // The baseline and the corner of the image in device pixels; the image starts on a whole device pixel.
  const QPointF baseline = QPointF(Inset, viewport.height() - Inset - metrics.descent()) * ratio;
  const double margin = (HaloWidth + 1) * ratio;
  const QPointF corner(std::floor(baseline.x() - margin), std::floor(baseline.y() - metrics.ascent() * ratio - margin));
  const QPointF phase = baseline - corner;
  if (ratio != FRatio || phase != FPhase) {
    FRatio = ratio;
    FPhase = phase;
    const QSizeF logical(metrics.horizontalAdvance(MapAttributionText()) + 2 * (HaloWidth + 1) + 2,
                         metrics.height() + 2 * (HaloWidth + 1) + 2);
    FImage = QImage((logical * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    FImage.setDevicePixelRatio(ratio);
    FImage.fill(Qt::transparent);
    QPainterPath path;
    path.addText(phase / ratio, font, MapAttributionText());
    QPainter sprite(&FImage);
    sprite.setRenderHint(QPainter::Antialiasing);
    sprite.strokePath(path, QPen(QColor(255, 255, 255, 200), HaloWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    sprite.fillPath(path, QColor(0x45, 0x5A, 0x64));
  }
  painter.drawImage(corner / ratio, FImage);
}
