#pragma once
// The observed intensity of JMA's information on the map: each area's class text in a small box of its
// class colour at the area's middle, and the hypocentre's mark (a star, so that it is not taken for the
// warning's cross).

#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <vector>

#include "MapGeometry.h"
#include "MapViewport.h"

struct TAreaLabel {
  QString Code;
  QString Text;    // "4", "5弱", ...
  QRgb Color;      // the class colour
  QPointF Middle;  // where it stands, in grid units (AreaMiddle); null: not drawn
};

// The middle of an area's largest part, in grid units; null when the code is no area.
QPointF AreaMiddle(const TGridLayer& areas, const QString& code);
// The labels in order, weakest first; where they would cover each other the stronger is drawn.
void DrawAreaLabels(QPainter& painter, const TMapViewport& view, const std::vector<TAreaLabel>& labels,
                    const QFont& font);
void DrawHypocentreStar(QPainter& painter, const TMapViewport& view, QPointF lonLat);
