#pragma once
// The stations as discs at their geographic position, coloured from their values.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <vector>

#include "MapViewport.h"
#include "Records.h"

struct TStationDisc {
  QPointF Grid;    // projected from the station's longitude and latitude
  int Value = -1;  // scale index 0..99, or -1 for no data
};

// The stations the map shows: those with a value from minScale on, and those without data (grey);
// a value below minScale hides the station.
std::vector<TStationDisc> StationDiscsOf(const TSpotList& list, int minScale, bool useAverage);
// The disc radius in logical pixels: the base radius at the whole grid's view, growing with the fourth
// root of the zoom and never more than three times the base.
double StationRadius(int baseRadius, double zoom);
QColor StationColor(int value);
// One antialiased disc per value (and one for no data) at a radius and device pixel ratio, drawn once and
// copied for every station: a thousand discs a second cost a thousand small copies.
class TDiscSprites {
 public:
  void Prepare(double radius, qreal ratio);
  const QImage& Of(int value) const;
  double Radius() const { return FRadius; }

 private:
  double FRadius = 0;
  qreal FRatio = 0;
  std::vector<QImage> FImages;  // [0] no data, [1 + v] value v
};
// The discs in view, no data first so that measured values lie on top; each disc's corner on a device
// pixel, so that every disc looks the same.
void DrawStationDiscs(QPainter& painter, const TMapViewport& view, const std::vector<TStationDisc>& discs,
                      TDiscSprites& sprites, double radius);
