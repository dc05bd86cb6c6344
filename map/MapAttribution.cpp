#include "MapAttribution.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>

QString MapAttributionText() {
  return QStringLiteral("出典：気象庁「予報区等GISデータ」を加工して作成 / Natural Earth");
}

void DrawMapAttribution(QPainter& painter, QSizeF viewport) {
  QFont font(QStringLiteral("Noto Sans CJK JP"));
  font.setPixelSize(10);
  const QString text = MapAttributionText();
  const QFontMetricsF metrics(font);
  const QPointF baseline(4, viewport.height() - 4 - metrics.descent());
  QPainterPath path;
  path.addText(baseline, font, text);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.strokePath(path, QPen(QColor(255, 255, 255, 200), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.fillPath(path, QColor(0x45, 0x5A, 0x64));
  painter.restore();
}
