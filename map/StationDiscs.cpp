/*
 * StationDiscsOf filters and projects the stations into discs sorted by value. TDiscSprites
 * renders one image per value for the current radius and pixel ratio. DrawStationDiscs prepares
 * those images and copies one per visible disc, with its corner snapped to a device pixel, in the
 * vector's order.
 */
#include "StationDiscs.h"

#include <algorithm>
#include <cmath>

#include "ColorScale.h"
#include "MapProjection.h"
#include "MapStyle.h"

std::vector<TStationDisc> StationDiscsOf(const TSpotList& list, int minScale, bool useAverage) {
  std::vector<TStationDisc> discs;
  discs.reserve(list.size());
  for (const auto& station : list) {
    // Null entries are skipped.
    if (!station) continue;
    const int v = useAverage ? station->AveragedScale : station->Scale;
    const bool measured = v >= 0 && v <= 99;  // -1: no value, 255: not read yet
    // Any value outside 0..99 becomes −1 and is kept, whatever minScale is. Example: with minScale
    // 10, a value of 5 is dropped and 255 is kept as no data.
    if (measured && v < minScale) continue;
    discs.push_back({GeoToGridF(QPointF(station->GeoPoint.X, station->GeoPoint.Y)), measured ? v : -1});
  }
  // No data sorts first, and equal values keep their list order, so higher values are drawn on
  // top.
  std::stable_sort(discs.begin(), discs.end(),
                   [](const TStationDisc& a, const TStationDisc& b) { return a.Value < b.Value; });
  return discs;
}

double StationRadius(int baseRadius, double zoom) {
  // The base radius is clamped to 1..64, and the growth is capped at 3, which zoom 81 reaches.
  // Example: base 4 at zoom 16 gives growth 2 and radius 8.
  const double base = std::clamp(baseRadius, 1, 64);
  const double growth = std::isfinite(zoom) && zoom > 1 ? std::pow(zoom, 0.25) : 1.0;
  return base * std::min(growth, 3.0);
}

QColor StationColor(int value) {
  return value >= 0 && value <= 99 ? QColor::fromRgba(ScaleColors[value]) : MapStyle::NoData;
}

void TDiscSprites::Prepare(double radius, qreal ratio) {
  // The images are rebuilt only when the radius or ratio changes. The empty check covers the first
  // call, where both start at 0.
  if (radius == FRadius && ratio == FRatio && !FImages.empty()) return;
  FRadius = radius;
  FRatio = ratio;
  // The side is the diameter plus one logical pixel on each side for the pen and the antialiasing,
  // in device pixels. Example: radius 4 at ratio 2 gives ceil(10 · 2) = 20.
  const int side = static_cast<int>(std::ceil((2 * radius + 2) * ratio));
  FImages.assign(101, QImage());
  for (int i = 0; i < 101; ++i) {
    QImage& image = FImages[i];
    image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(MapStyle::StationEdge, 0.75));
    // Image i holds value i − 1, so image 0 gets the no-data colour.
    painter.setBrush(StationColor(i - 1));
    // The painter works in logical pixels on an image with a device pixel ratio, so the centre is
    // the side divided by the ratio, halved.
    const double centre = side / ratio / 2;
    painter.drawEllipse(QPointF(centre, centre), radius, radius);
  }
}

// Every value outside 0..99 gets the no-data image.
const QImage& TDiscSprites::Of(int value) const { return FImages[value >= 0 && value <= 99 ? value + 1 : 0]; }

void DrawStationDiscs(QPainter& painter, const TMapViewport& view, const std::vector<TStationDisc>& discs,
                      TDiscSprites& sprites, double radius) {
  const qreal ratio = view.DevicePixelRatio();
  sprites.Prepare(radius, ratio);
  // Widening the screen by the radius keeps discs that are only partly on screen.
  const QRectF screen = QRectF(QPointF(0, 0), view.Size()).adjusted(-radius, -radius, radius, radius);
  for (const TStationDisc& disc : discs) {
    const QPointF p = view.GridToScreen(disc.Grid);
    if (!screen.contains(p)) continue;
    const QImage& image = sprites.Of(disc.Value);
    // The image width is in device pixels, so the corner is rounded in device pixels and then
    // converted back. Example: ratio 2, x 10.3, width 20 gives 20.6 − 10 = 10.6, rounded to 11,
    // which is 5.5 logical.
    const double half = image.width() / 2.0;
    painter.drawImage(QPointF(std::round(p.x() * ratio - half) / ratio, std::round(p.y() * ratio - half) / ratio),
                      image);
  }
}
