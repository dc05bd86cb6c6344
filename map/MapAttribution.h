#pragma once
// The map's credit line: whose data the land and borders are drawn from, in the map's lower-left corner.

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QSizeF>
#include <QString>

QString MapAttributionText();

// Small grey text on a light halo, readable on land and sea. Turning the text into outlines costs more
// than the rest of a new frame together, so it is drawn once into a small image and copied into every
// frame; the image is drawn again only when the device pixel ratio or the text's place within a device
// pixel changes, so a copy looks exactly like the text drawn in place.
class TMapAttribution {
 public:
  void Draw(QPainter& painter, QSizeF viewport, qreal ratio);

 private:
  QImage FImage;
  qreal FRatio = 0;
  QPointF FPhase{-1, -1};  // of the baseline's start within its device pixel
};
