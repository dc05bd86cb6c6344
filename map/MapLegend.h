#pragma once
// The map's own legend: the monitor's 100-step colour scale as a bar with the values of the kind shown.

#include <QPainter>
#include <QRectF>
#include <QString>
#include <vector>

struct TLegendTick {
  int Scale = 0;  // scale index 0..100 (100: the top end of the bar)
  QString Text;
};
struct TLegendScale {
  QString Title;
  std::vector<TLegendTick> Ticks;
};

// The title (the quantity's unit) and the labelled values of the kind (TTrevlinIndex); an index out of
// range has no legend (empty title and ticks).
TLegendScale LegendScaleOf(int trevlinIndex);
// The legend's box for a viewport: at its lower right, a margin inside.
QRectF LegendBox(QSizeF viewport);
void DrawLegend(QPainter& painter, const QRectF& box, const TLegendScale& scale);
