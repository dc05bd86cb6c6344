#include "MapGeometry.h"

#include "MapProjection.h"

TGridShapes ToGridShapes(const TMapShapes& shapes) {
  TGridShapes grid;
  grid.reserve(shapes.size());
  for (const TMapShape& shape : shapes) {
    TGridShape g{shape.Code, {}, {}};
    g.Rings.reserve(shape.Rings.size());
    for (const QPolygonF& ring : shape.Rings) {
      QPolygonF points;
      points.reserve(ring.size());
      for (const QPointF& p : ring) points << GeoToGridF(p);
      g.Bounds |= points.boundingRect();
      g.Rings.push_back(std::move(points));
    }
    grid.push_back(std::move(g));
  }
  return grid;
}

const TMapGeometry& BuiltinMapGeometry() {
  static const TMapGeometry geometry{ToGridShapes(MapPrefectures()), ToGridShapes(MapAreas()), ToGridShapes(MapLand())};
  return geometry;
}
