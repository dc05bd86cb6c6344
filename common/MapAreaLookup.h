#pragma once
// Which map shape holds a geographic point.

#include <QPointF>

#include "MapShapes.h"

// True when the point (longitude, latitude) lies inside the shape by the even-odd rule over all its
// rings, so that holes are out and every part of a multi-part shape is in.
bool ShapeContains(const TMapShape& shape, QPointF lonLat);
// The first shape of the set that holds the point, or null (at sea, or outside every shape).
const TMapShape* ShapeAt(const TMapShapes& shapes, QPointF lonLat);
