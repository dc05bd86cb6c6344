/*
 * Projects the built-in map shapes into grid units and, for each layer, keeps thinned copies for
 * the zoom bands at 1, 2, 4 and 8 device pixels per unit, plus the full shapes. TGridLayer::At
 * picks the band for a given scale. BuiltinMapGeometry builds the three layers on first use.
 */
#include "MapGeometry.h"

#include "MapProjection.h"
#include "RingSimplify.h"

namespace {

// Half a device pixel at the band's most zoomed-in scale.
double BandTolerance(double scale) { return 0.5 / scale; }

// Bounds starts as a null rectangle and grows by each ring's box, and RingBounds keeps the same
// order as Rings.
TGridShape WithRings(const QString& code, std::vector<QPolygonF> rings) {
  TGridShape shape{code, std::move(rings), {}, {}};
  shape.RingBounds.reserve(shape.Rings.size());
  for (const QPolygonF& ring : shape.Rings) {
    shape.RingBounds.push_back(ring.boundingRect());
    shape.Bounds |= shape.RingBounds.back();
  }
  return shape;
}

}  // namespace

TGridShapes ToGridShapes(const TMapShapes& shapes) {
  TGridShapes grid;
  grid.reserve(shapes.size());
  for (const TMapShape& shape : shapes) {
    std::vector<QPolygonF> rings;
    rings.reserve(shape.Rings.size());
    for (const QPolygonF& ring : shape.Rings) {
      QPolygonF points;
      points.reserve(ring.size());
      for (const QPointF& p : ring) points << GeoToGridF(p);
      rings.push_back(std::move(points));
    }
    grid.push_back(WithRings(shape.Code, std::move(rings)));
  }
  return grid;
}

TGridShapes SimplifiedShapes(const TGridShapes& shapes, double tolerance) {
  TGridShapes simplified;
  simplified.reserve(shapes.size());
  for (const TGridShape& shape : shapes) {
    std::vector<QPolygonF> rings;
    rings.reserve(shape.Rings.size());
    for (const QPolygonF& ring : shape.Rings) rings.push_back(SimplifyRing(ring, tolerance));
    simplified.push_back(WithRings(shape.Code, std::move(rings)));
  }
  return simplified;
}

const std::vector<double>& GridLayerBandScales() {
  static const std::vector<double> scales{1, 2, 4, 8};
  return scales;
}

// The default layer holds as many empty bands as a built one, so At can index any band.
TGridLayer::TGridLayer() : FBands(GridLayerBandScales().size() + 1) {}

TGridLayer::TGridLayer(const TGridShapes& full) {
  // Bands are pushed in the order of the scales, with the full shapes last, which matches the
  // indices At uses.
  for (const double scale : GridLayerBandScales()) FBands.push_back(SimplifiedShapes(full, BandTolerance(scale)));
  FBands.push_back(full);
}

const TGridShapes& TGridLayer::At(double devicePixelsPerUnit) const {
  const std::vector<double>& scales = GridLayerBandScales();
  // The negated comparison sends NaN to the full shapes, just like scales above 8. A scale of 3
  // stops at band 2, the band for scale 4.
  std::size_t band = 0;
  while (band < scales.size() && !(devicePixelsPerUnit <= scales[band])) ++band;
  return FBands[band];
}

const TMapGeometry& BuiltinMapGeometry() {
  // Built once, on the first call.
  static const TMapGeometry geometry{TGridLayer(ToGridShapes(MapPrefectures())), TGridLayer(ToGridShapes(MapAreas())),
                                     TGridLayer(ToGridShapes(MapLand()))};
  return geometry;
}
