#pragma once
// The grid's projection in double precision, and circles measured on the earth.
//
// A grid pixel (i, j) is the unit square from (i, j) to (i + 1, j + 1), so GeoToGrid is the floor of
// GeoToGridF and a pixel's centre lies at (i + 0.5, j + 0.5). The service's images follow the same
// rule: a station's projected position falls on the centre of its pixel, not on its corner.

#include <QPointF>
#include <QPolygonF>

QPointF GeoToGridF(QPointF lonLat);
QPointF GridFToGeo(QPointF grid);
// The circle of the radius (km) around the centre on the earth's sphere, as longitude/latitude points.
QPolygonF GeodesicCircle(QPointF centreLonLat, double radiusKm, int pointCount);
