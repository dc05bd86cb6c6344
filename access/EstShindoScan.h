#pragma once
// The estimated intensity at the user's place read from the service's estimated-intensity image.

#include <QImage>
#include <QStringList>

#include "Records.h"

struct TEstShindoValue {
  int Scale = -1;
  TAlphaColor Color = 0;
};

// The colour at the place (a map-grid pixel; outside the image it counts as transparent), or else at
// the first of the nearest stations whose pixel is coloured, and its scale index (-1 for a grey or
// transparent colour). A station pixel outside the image is skipped and described in Skipped.
TEstShindoValue ReadEstShindo(const QImage& image, TPoint placeGridPoint, const TNearestSpots& nearest,
                              QStringList* skipped = nullptr);
