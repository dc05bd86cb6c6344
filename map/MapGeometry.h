#pragma once
// The built-in shapes projected once into grid units, the map's world coordinates.

#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <vector>

#include "MapShapes.h"

struct TGridShape {
  QString Code;
  std::vector<QPolygonF> Rings;
  QRectF Bounds;
};
using TGridShapes = std::vector<TGridShape>;

struct TMapGeometry {
  TGridShapes Prefectures;  // also Japan's land
  TGridShapes Areas;
  TGridShapes OtherLand;  // the neighbours, and islands outside the areas
};

TGridShapes ToGridShapes(const TMapShapes& shapes);
// Built on first use from the built-in sets; a set that failed to load is empty.
const TMapGeometry& BuiltinMapGeometry();
