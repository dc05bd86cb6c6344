/*
 * Draws JMA's intensity labels and the hypocentre star, turning grid positions into screen
 * positions. AreaMiddle finds where a label stands. DrawAreaLabels places the labels strongest
 * first, leaves out any that would overlap, and then paints the kept ones weakest first.
 * DrawHypocentreStar builds a ten-point path around the projected hypocentre.
 */
#include "AreaLabels.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "ColorScale.h"
#include "MapProjection.h"
#include "MapStyle.h"

namespace {
constexpr double StarOuter = 11, StarInner = 4.5;
}  // namespace

QPointF AreaMiddle(const TGridLayer& areas, const QString& code) {
  // The full shapes: the band chosen for a zoom does not move a label.
  const TGridShapes& shapes = areas.At(1e9);
  // The first shape with the code decides. Its largest ring by bounding-box area wins, and because
  // the comparison is strict, a later ring of equal area does not replace an earlier one.
  for (const TGridShape& shape : shapes) {
    if (shape.Code != code) continue;
    QRectF largest;
    for (const QRectF& bounds : shape.RingBounds)
      if (bounds.width() * bounds.height() > largest.width() * largest.height()) largest = bounds;
    // If every ring's box has zero area, largest stays empty and its centre is the null point, so
    // the label is not drawn.
    return largest.center();
  }
  return {};
}

void DrawAreaLabels(QPainter& painter, const TMapViewport& view, const std::vector<TAreaLabel>& labels,
                    const QFont& font) {
  if (labels.empty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(font);
  const QFontMetricsF metrics(font);
  const QRectF screen(QPointF(0, 0), view.Size());
  // Zoomed out, the areas' middles lie closer than their labels: the stronger label keeps its place and a
  // weaker one that would cover it is left out (its area's fill still shows its class).
  std::vector<std::pair<const TAreaLabel*, QRectF>> placed;
  // Walking in reverse visits the strongest label first, so it claims its box before any weaker
  // one.
  for (auto label = labels.rbegin(); label != labels.rend(); ++label) {
    if (label->Middle.isNull()) continue;
    const QPointF at = view.GridToScreen(label->Middle);
    // The box is never narrower than it is tall, so a one-character class still gets a squarish
    // box.
    const double width = std::max(metrics.horizontalAdvance(label->Text) + 6, metrics.height());
    const QRectF box(at.x() - width / 2, at.y() - metrics.height() / 2, width, metrics.height());
    // A box that lies wholly off screen claims no room, so it cannot push out a label that is
    // visible.
    if (!screen.intersects(box)) continue;
    // One extra pixel on every side keeps neighbouring boxes from touching.
    const QRectF room = box.adjusted(-1, -1, 1, 1);
    if (std::none_of(placed.begin(), placed.end(), [&](const auto& p) { return p.second.intersects(room); }))
      placed.emplace_back(&*label, box);
  }
  // Painting in the reverse of placement order draws the weakest first and leaves the strongest on
  // top.
  for (auto p = placed.rbegin(); p != placed.rend(); ++p) {
    const TAreaLabel& label = *p->first;
    const QRectF& box = p->second;
    const QColor fill = QColor::fromRgb(label.Color);
    painter.setPen(QPen(MapStyle::MarkerEdge, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 3, 3);
    painter.setPen(QColor::fromRgba(ContrastTextColor(fill.rgba())));
    painter.drawText(box, Qt::AlignCenter, label.Text);
  }
  painter.restore();
}

void DrawHypocentreStar(QPainter& painter, const TMapViewport& view, QPointF lonLat) {
  const QPointF c = view.GridToScreen(GeoToGridF(lonLat));
  QPainterPath star;
  // The ten points alternate between radius 11 and radius 4.5, 36 degrees apart. They start
  // straight up, because screen y grows downward, and so form a five-pointed star.
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 == 0 ? StarOuter : StarInner;
    const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const QPointF p = c + QPointF(r * std::cos(a), r * std::sin(a));
    if (i == 0)
      star.moveTo(p);
    else
      star.lineTo(p);
  }
  star.closeSubpath();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(MapStyle::MarkerEdge, 2));
  painter.setBrush(MapStyle::Epicentre);
  painter.drawPath(star);
  painter.restore();
}
