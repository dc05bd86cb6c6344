#pragma once
// Rings thinned to a tolerance (Douglas-Peucker): every point left out lies within the tolerance of the
// ring that is kept, so a border drawn from the thinned ring stays within it of the full one.

#include <QPolygonF>

// A ring of three points or more keeps at least three (the first, the one farthest from it and the one
// farthest from the line between those), so no island thins to a line or vanishes; smaller rings stay
// as they are.
QPolygonF SimplifyRing(const QPolygonF& ring, double tolerance);
