#pragma once
// The map's credit line: whose data the land and borders are drawn from, in the map's lower-left corner.

#include <QPainter>
#include <QSizeF>
#include <QString>

QString MapAttributionText();
// Small grey text on a light halo, readable on land and sea.
void DrawMapAttribution(QPainter& painter, QSizeF viewport);
