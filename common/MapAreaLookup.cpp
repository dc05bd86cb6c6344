/*
 * A geographic point is tested against shapes by the even-odd rule. A shape's bounding box rejects
 * far points first, then each ring whose crossing count is odd toggles the result.
 */
#include "MapAreaLookup.h"

namespace {

// Crossings of a ray running east from the point; an odd count means inside.
bool RingCrossingOdd(const QPolygonF& ring, QPointF p) {
  bool odd = false;
  for (qsizetype i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const QPointF& a = ring[i];
    const QPointF& b = ring[j];
    // The half-open test on y counts a vertex lying on the ray only once, and it guarantees the
    // two y values differ, so the division never divides by zero.
    if ((a.y() > p.y()) != (b.y() > p.y()) && p.x() < a.x() + (p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y()))
      odd = !odd;
  }
  return odd;
}

}  // namespace

bool ShapeContains(const TMapShape& shape, QPointF lonLat) {
  if (!shape.Bounds.contains(lonLat)) return false;
  bool inside = false;
  // Toggling per ring puts a point inside a hole ring out again.
  for (const QPolygonF& ring : shape.Rings)
    if (RingCrossingOdd(ring, lonLat)) inside = !inside;
  return inside;
}

const TMapShape* ShapeAt(const TMapShapes& shapes, QPointF lonLat) {
  for (const TMapShape& shape : shapes)
    if (ShapeContains(shape, lonLat)) return &shape;
  return nullptr;
}
