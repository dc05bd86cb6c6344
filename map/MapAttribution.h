#pragma once
// The map's credit line: whose data the land and borders are drawn from, in the map's lower-left corner.

#include <QPainter>
#include <QSizeF>
#include <QString>

#include "MapSprite.h"

QString MapAttributionText();

// Small grey text on a light halo, readable on land and sea. Turning the text into outlines costs more
// than the rest of a new frame together, so it is drawn once and copied after.
class TMapAttribution {
 public:
  void Draw(QPainter& painter, QSizeF viewport, qreal ratio);

 private:
  TMapSprite FSprite;
};
