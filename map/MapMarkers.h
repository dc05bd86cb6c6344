#pragma once
// The vector marks over the map: the P and S wave fronts as circles on the earth, the epicentre's cross
// and the pin of the user's place.

#include <QColor>
#include <QPainter>
#include <QPointF>

#include "MapViewport.h"

// The circle of the radius (km) around the epicentre (longitude, latitude), projected onto the grid and
// as smooth as its size on screen asks.
void DrawWaveFront(QPainter& painter, const TMapViewport& view, QPointF epicentre, double radiusKm, const QColor& color,
                   double fillOpacity);
void DrawEpicentreCross(QPainter& painter, const TMapViewport& view, QPointF epicentre);
// A pin whose tip stands on the place.
void DrawPlacePin(QPainter& painter, const TMapViewport& view, QPointF place);
