#pragma once
// The built-in shapes projected once into grid units, the map's world coordinates, and thinned once for
// a few bands of zoom, so that a frame never walks points closer together than its pixels.

#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <vector>

#include "MapShapes.h"

struct TGridShape {
  QString Code;
  std::vector<QPolygonF> Rings;
  std::vector<QRectF> RingBounds;  // one for each ring
  QRectF Bounds;
};
using TGridShapes = std::vector<TGridShape>;

// One set of shapes at full detail and thinned for the zoom bands.
class TGridLayer {
 public:
  TGridLayer();
  explicit TGridLayer(const TGridShapes& full);
  // The thinnest shapes whose borders stay within half a device pixel of the full ones at the scale
  // (device pixels per grid unit).
  const TGridShapes& At(double devicePixelsPerUnit) const;

 private:
  std::vector<TGridShapes> FBands;  // one for each of the band scales, then the full shapes
};

struct TMapGeometry {
  TGridLayer Prefectures;  // also Japan's land
  TGridLayer Areas;
  TGridLayer OtherLand;  // the neighbours, and islands outside the areas
};

TGridShapes ToGridShapes(const TMapShapes& shapes);
// The shapes with every ring thinned to the tolerance (grid units).
TGridShapes SimplifiedShapes(const TGridShapes& shapes, double tolerance);
// The scales (device pixels per grid unit) up to which each band serves; beyond the last the shapes are
// drawn in full, for their own points are no closer than the band's pixels there.
const std::vector<double>& GridLayerBandScales();
// Built on first use from the built-in sets; a set that failed to load is empty.
const TMapGeometry& BuiltinMapGeometry();
