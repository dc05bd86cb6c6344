#pragma once
// Grid shapes turned into screen paths for one view: only the shapes that reach the view, their points
// thinned to what the screen can show and cut to a margin around the viewport, so that a deep zoom
// never hands the painter coordinates far outside the device.

#include <QPainterPath>
#include <QString>

#include "MapGeometry.h"
#include "MapViewport.h"

// Every ring of the layer's shapes in view, thinned for the view's zoom band; a ring smaller than a pixel
// becomes a pixel-sized square, so that the smallest island still shows.
QPainterPath ScreenPath(const TGridLayer& layer, const TMapViewport& view);
// The same for the one shape of the code (empty when no shape has it).
QPainterPath ScreenPathOf(const TGridLayer& layer, const QString& code, const TMapViewport& view);
// A ring in screen coordinates cut to the rectangle (Sutherland-Hodgman): right for filling, and its
// new edges run along the rectangle, which the viewport's margin keeps out of sight.
QPolygonF ClipRing(const QPolygonF& ring, const QRectF& rect);
