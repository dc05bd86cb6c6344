#pragma once
// The city labels of the map: the prefectural capitals of the "CityLabel" resource, placed greedily in
// order of importance so that no two overlap; as the map zooms out the lesser cities make way.

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <vector>

#include "MapViewport.h"

struct TCityLabel {
  QString Name;
  QPointF LonLat;
};

// The cities of the resource's lines ("name=prefecture,lat,lon"), the largest first; lines that do not
// parse are skipped.
std::vector<TCityLabel> ParseCityLabels(const QString& text);
const std::vector<TCityLabel>& BuiltinCityLabels();

struct TPlacedLabel {
  QString Name;
  QPointF Anchor;  // the city, screen
  QRectF Box;      // the text's box, screen
};
// The labels that fit, in order, none overlapping another or leaving the viewport.
std::vector<TPlacedLabel> PlaceCityLabels(const std::vector<TCityLabel>& cities, const TMapViewport& view,
                                          const QFont& font);
// A label drawn at the device pixel ratio, its city on a device pixel, so that a repaint over the
// moving layers only copies it.
struct TLabelSprite {
  QPointF TopLeft;
  QImage Image;
};
// Each label as a dot on the city and its name with a halo, readable on land and sea. A label looks the
// same wherever the view puts it, so each is drawn once per side and ratio and kept for the next views.
class TLabelSprites {
 public:
  std::vector<TLabelSprite> Place(const std::vector<TPlacedLabel>& labels, const QFont& font, qreal ratio);

 private:
  struct TDrawn {
    QPointF Offset;  // of the image's corner from the city
    QImage Image;
  };
  TDrawn Draw(const TPlacedLabel& label, const QFont& font, qreal ratio) const;
  qreal FRatio = 0;
  QHash<QString, TDrawn> FDrawn;  // by name and side
};
void DrawLabelSprites(QPainter& painter, const std::vector<TLabelSprite>& sprites);
