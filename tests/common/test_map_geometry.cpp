// The shapes thinned for the zoom bands: no island lost, no border moved by more than half a device
// pixel at the band's scale, and the smallest island still drawn at least as a dot.

#include <gtest/gtest.h>

#include <QImage>
#include <QLineF>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "MapGeometry.h"
#include "MapStyle.h"
#include "MapView.h"
#include "RingSimplify.h"

namespace {

double DistanceToSegment(QPointF p, QPointF a, QPointF b) {
  const QPointF ab = b - a;
  const double length2 = QPointF::dotProduct(ab, ab);
  const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
  return QLineF(p, a + t * ab).length();
}

// How far the full ring's points lie from the thinned one, which must keep the first point and be a
// subsequence of the full ring (a larger number than any tolerance when it is not).
double Deviation(const QPolygonF& full, const QPolygonF& thinned) {
  constexpr double NotASubsequence = 1e9;
  if (thinned.isEmpty() || thinned.first() != full.first()) return NotASubsequence;
  double worst = 0;
  qsizetype next = 1;  // the thinned ring's next point
  QPointF from = thinned.first();
  for (qsizetype i = 1; i <= full.size(); ++i) {
    const QPointF p = full[i % full.size()];
    const QPointF to = next < thinned.size() ? thinned[next] : thinned.first();
    if (p == to && (next < thinned.size() || i == full.size())) {
      from = to;
      ++next;
      continue;
    }
    worst = std::max(worst, DistanceToSegment(p, from, to));
  }
  return next == thinned.size() + 1 ? worst : NotASubsequence;
}

QPolygonF Circle(int points, double radius) {
  QPolygonF ring;
  for (int i = 0; i < points; ++i) {
    const double a = 2 * std::numbers::pi * i / points;
    ring << QPointF(radius * std::cos(a), radius * std::sin(a));
  }
  return ring;
}

}  // namespace

TEST(MapGeometry, ThinnedRingsKeepTheirShapeWithinTheTolerance) {
  const struct {
    const char* name;
    QPolygonF ring;
    double tolerance;
    qsizetype minPoints, maxPoints;
  } cases[] = {
      {"triangle", {{QPointF(0, 0), QPointF(1, 0), QPointF(0, 1)}}, 10, 3, 3},
      {"two points", {{QPointF(0, 0), QPointF(1, 0)}}, 10, 2, 2},
      {"tiny square", {{QPointF(0, 0), QPointF(0.01, 0), QPointF(0.01, 0.01), QPointF(0, 0.01)}}, 1, 3, 3},
      {"sliver", {{QPointF(0, 0), QPointF(5, 0.001), QPointF(10, 0), QPointF(5, -0.001)}}, 1, 3, 3},
      {"same point", {{QPointF(2, 2), QPointF(2, 2), QPointF(2, 2), QPointF(2, 2)}}, 1, 3, 3},
      {"coarse circle", Circle(1000, 10), 0.5, 3, 30},
      {"fine circle", Circle(1000, 10), 0.001, 100, 1000},
      {"zigzag",
       {{QPointF(0, 0), QPointF(1, 3), QPointF(2, 0), QPointF(3, 3), QPointF(4, 0), QPointF(2, -5)}},
       0.1,
       6,
       6},
  };
  for (const auto& c : cases) {
    const QPolygonF thinned = SimplifyRing(c.ring, c.tolerance);
    EXPECT_GE(thinned.size(), c.minPoints) << c.name;
    EXPECT_LE(thinned.size(), c.maxPoints) << c.name;
    EXPECT_LE(Deviation(c.ring, thinned), c.tolerance + 1e-12) << c.name;
  }
}

// Every band against the full shapes it was thinned from: the same shapes and rings, no ring below
// three points, and every border within half a device pixel at the band's most zoomed-in scale.
TEST(MapGeometry, EveryBandKeepsEveryIslandAndItsBordersWithinHalfAPixel) {
  const TMapGeometry& geometry = BuiltinMapGeometry();
  for (const TGridLayer* layer : {&geometry.Prefectures, &geometry.Areas, &geometry.OtherLand}) {
    const TGridShapes& full = layer->At(1e9);
    ASSERT_FALSE(full.empty());
    for (const double scale : GridLayerBandScales()) {
      SCOPED_TRACE(scale);
      const TGridShapes& band = layer->At(scale);
      ASSERT_NE(&band, &full);
      ASSERT_EQ(band.size(), full.size());
      double worst = 0;
      for (std::size_t s = 0; s < full.size(); ++s) {
        ASSERT_EQ(band[s].Code, full[s].Code);
        ASSERT_EQ(band[s].Rings.size(), full[s].Rings.size()) << full[s].Code.toStdString();
        for (std::size_t r = 0; r < full[s].Rings.size(); ++r) {
          EXPECT_GE(band[s].Rings[r].size(), std::min<qsizetype>(3, full[s].Rings[r].size()));
          worst = std::max(worst, Deviation(full[s].Rings[r], band[s].Rings[r]));
        }
      }
      EXPECT_LE(worst * scale, 0.5 + 1e-9);
    }
  }
}

TEST(MapGeometry, EachScaleGetsTheThinnestBandThatIsFineEnough) {
  const TMapGeometry& geometry = BuiltinMapGeometry();
  const TGridLayer& layer = geometry.Prefectures;
  const std::vector<double>& scales = GridLayerBandScales();
  const struct {
    double scale;
    const TGridShapes* band;
  } cases[] = {{0.1, &layer.At(scales.front())},
               {scales.front(), &layer.At(0)},
               {scales.front() * 1.01, &layer.At(scales[1])},
               {scales.back(), &layer.At(scales.back())},
               {scales.back() * 1.01, &layer.At(1e9)},
               {std::nan(""), &layer.At(1e9)}};
  for (const auto& c : cases) EXPECT_EQ(&layer.At(c.scale), c.band) << c.scale;
  // Finer bands have more points.
  const auto points = [](const TGridShapes& shapes) {
    std::size_t n = 0;
    for (const TGridShape& s : shapes)
      for (const QPolygonF& r : s.Rings) n += r.size();
    return n;
  };
  for (std::size_t i = 1; i < scales.size(); ++i)
    EXPECT_LT(points(layer.At(scales[i - 1])), points(layer.At(scales[i]))) << scales[i];
}

// The whole country in a small window, where most islands are smaller than a pixel: each still shows
// as land or coast, not sea, on its coast.
TEST(MapGeometry, EveryIslandShowsAtLeastAsADotInTheSmallestView) {
  for (const QSize size : {QSize(240, 280), QSize(480, 560)}) {
    TMapView view;
    view.SetViewport(size, 1);
    view.ShowWholeCountry();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    view.Draw(painter);
    painter.end();
    const TMapGeometry& geometry = BuiltinMapGeometry();
    int islands = 0;
    for (const TGridLayer* layer : {&geometry.Prefectures, &geometry.OtherLand})
      for (const TGridShape& shape : layer->At(1e9))
        for (const QPolygonF& ring : shape.Rings) {
          const QPoint p = view.GridToScreen(ring.first()).toPoint();
          if (!QRect(QPoint(1, 1), size - QSize(2, 2)).contains(p)) continue;
          bool shown = false;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) shown |= image.pixelColor(p + QPoint(dx, dy)) != MapStyle::Sea;
          EXPECT_TRUE(shown) << shape.Code.toStdString() << " at " << p.x() << "," << p.y();
          ++islands;
        }
    EXPECT_GT(islands, 500) << size.width();
  }
}
