// The wave fronts drawn with as few points as the screen allows: the drawn ring stays within a quarter of
// a device pixel of the true circle at every zoom and ratio.

#include <gtest/gtest.h>

#include <QLineF>
#include <algorithm>
#include <limits>

#include "MapMarkers.h"
#include "MapProjection.h"

namespace {

double DistanceToRing(QPointF p, const QPolygonF& ring) {
  double best = std::numeric_limits<double>::max();
  for (qsizetype i = 0; i < ring.size(); ++i) {
    const QPointF a = ring[i], b = ring[(i + 1) % ring.size()], ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    best = std::min(best, QLineF(p, a + t * ab).length());
  }
  return best;
}

}  // namespace

TEST(MapMarkers, WaveFrontsStayWithinAQuarterPixelOfTheirCircle) {
  const QPointF epicentre(139.8, 35.6);
  const struct {
    const char* name;
    QRectF lonLat;  // framed; empty for the whole country
    qreal ratio;
    double km;
  } cases[] = {
      {"whole country, small", {}, 1, 30},
      {"whole country, large", {}, 1, 600},
      {"Kanto, S", {138.9, 34.9, 2, 1.4}, 1, 85},
      {"Kanto, P", {138.9, 34.9, 2, 1.4}, 1, 150},
      {"Kanto at 2x", {138.9, 34.9, 2, 1.4}, 2, 85},
      {"20 km across", {139.70, 35.52, 0.22, 0.18}, 1, 12},
      {"20 km across, tiny", {139.70, 35.52, 0.22, 0.18}, 1, 0.3},
  };
  for (const auto& c : cases) {
    TMapViewport view;
    view.SetSize({1600, 1000}, c.ratio);
    if (!c.lonLat.isEmpty())
      view.FrameGridRect(QRectF(GeoToGridF(c.lonLat.bottomLeft()), GeoToGridF(c.lonLat.topRight())), 0);
    const QPolygonF ring = WaveFrontRing(view, epicentre, c.km);
    ASSERT_GE(ring.size(), 3) << c.name;
    const QRectF inside = QRectF(0, 0, 1600, 1000).adjusted(-4, -4, 4, 4);
    double worst = 0;
    for (const QPointF& p : GeodesicCircle(epicentre, c.km, 20000)) {
      const QPointF s = view.GridToScreen(GeoToGridF(p));
      if (inside.contains(s)) worst = std::max(worst, DistanceToRing(s, ring) * c.ratio);
    }
    EXPECT_LE(worst, 0.25) << c.name;
  }
}
