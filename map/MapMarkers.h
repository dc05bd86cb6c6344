#pragma once
// The vector marks over the map: the P and S wave fronts as circles on the earth, the epicentre's cross
// and the pin of the user's place.

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>

#include "MapViewport.h"

// The circle of the radius (km) around the epicentre (longitude, latitude) on screen, with as many points
// as keep its chords within a tenth of a device pixel of the curve, cut to a margin around the viewport
// (empty when it is out of sight).
QPolygonF WaveFrontRing(const TMapViewport& view, QPointF epicentre, double radiusKm);
void DrawWaveFront(QPainter& painter, const TMapViewport& view, QPointF epicentre, double radiusKm, const QColor& color,
                   double fillOpacity);
void DrawEpicentreCross(QPainter& painter, const TMapViewport& view, QPointF epicentre);
// A pin whose tip stands on the place.
void DrawPlacePin(QPainter& painter, const TMapViewport& view, QPointF place);
