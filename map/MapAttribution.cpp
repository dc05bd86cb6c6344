/*
 * Draws the fixed credit line in the viewport's lower-left corner as grey text on a white halo. It
 * hands TMapSprite the area that the text and its halo cover, together with a painting callback.
 */
#include "MapAttribution.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>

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
  // The baseline is set so that the text's descent ends Inset pixels above the bottom edge.
  const QPointF baseline(Inset, viewport.height() - Inset - metrics.descent());
  // One pixel beyond the halo width keeps the halo's rounded edge inside the area.
  const double margin = HaloWidth + 1;
  const QRectF area = QRectF(baseline - QPointF(0, metrics.ascent()),
                             QSizeF(metrics.horizontalAdvance(MapAttributionText()), metrics.height()))
                          .adjusted(-margin, -margin, margin, margin);
  FSprite.Draw(painter, area, ratio, QString(), [&](QPainter& sprite) {
    QPainterPath path;
    path.addText(baseline, font, MapAttributionText());
    sprite.setRenderHint(QPainter::Antialiasing);
    sprite.strokePath(path, QPen(QColor(255, 255, 255, 200), HaloWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    sprite.fillPath(path, QColor(0x45, 0x5A, 0x64));
  });
}
