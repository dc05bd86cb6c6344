#include "MapMarkers.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "MapProjection.h"
#include "MapStyle.h"
#include "ScreenPaths.h"

namespace {

constexpr double CrossHalf = 7;
constexpr double PinHeight = 26;
constexpr double PinHead = 8;
// A chord of length c across a circle of radius r strays c^2 / 8r from it: the points are as far apart
// as keeps that under a tenth of a device pixel, within these bounds. Every point costs the stroke of the
// front's line, which for a circle across the screen was most of a repaint.
constexpr double MaxStrayDevicePixels = 0.1;
constexpr int MinCirclePoints = 72;
constexpr int MaxCirclePoints = 4096;

int CirclePoints(const TMapViewport& view, double radiusKm) {
  const double radius = radiusKm / GridUnitKm * view.Scale() * view.DevicePixelRatio();
  const double chord = std::sqrt(8 * radius * MaxStrayDevicePixels);
  const double wanted = std::isfinite(radius) && chord > 0 ? 2 * std::numbers::pi * radius / chord : MaxCirclePoints;
  return static_cast<int>(std::clamp<double>(wanted, MinCirclePoints, MaxCirclePoints));
}

}  // namespace

QPolygonF WaveFrontRing(const TMapViewport& view, QPointF epicentre, double radiusKm) {
  const QPolygonF circle = GeodesicCircle(epicentre, radiusKm, CirclePoints(view, radiusKm));
  QPolygonF screen;
  screen.reserve(circle.size());
  for (const QPointF& p : circle) screen << view.GridToScreen(GeoToGridF(p));
  const QRectF clip = QRectF(QPointF(0, 0), view.Size()).adjusted(-8, -8, 8, 8);
  if (screen.isEmpty() || !clip.intersects(screen.boundingRect())) return {};
  // A circle around the whole screen is cut to its margin, where the cut's own edges stay out of sight.
  if (!clip.contains(screen.boundingRect())) screen = ClipRing(screen, clip);
  return screen.size() < 3 ? QPolygonF() : screen;
}

void DrawWaveFront(QPainter& painter, const TMapViewport& view, QPointF epicentre, double radiusKm, const QColor& color,
                   double fillOpacity) {
  const QPolygonF screen = WaveFrontRing(view, epicentre, radiusKm);
  if (screen.isEmpty()) return;
  painter.save();
  // The front's line is drawn antialiased over the edge of its fill, so the fill needs no antialiasing,
  // which for a translucent fill across the screen costs several times the fill itself.
  if (fillOpacity > 0) {
    QColor fill = color;
    fill.setAlphaF(fillOpacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPolygon(screen);
  }
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(color, MapStyle::WaveWidth));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolygon(screen);
  painter.restore();
}

void DrawEpicentreCross(QPainter& painter, const TMapViewport& view, QPointF epicentre) {
  const QPointF c = view.GridToScreen(GeoToGridF(epicentre));
  QPainterPath cross;
  cross.moveTo(c + QPointF(-CrossHalf, -CrossHalf));
  cross.lineTo(c + QPointF(CrossHalf, CrossHalf));
  cross.moveTo(c + QPointF(CrossHalf, -CrossHalf));
  cross.lineTo(c + QPointF(-CrossHalf, CrossHalf));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.strokePath(cross, QPen(MapStyle::MarkerEdge, 5, Qt::SolidLine, Qt::RoundCap));
  painter.strokePath(cross, QPen(MapStyle::Epicentre, 2.5, Qt::SolidLine, Qt::RoundCap));
  painter.restore();
}

void DrawPlacePin(QPainter& painter, const TMapViewport& view, QPointF place) {
  const QPointF tip = view.GridToScreen(GeoToGridF(place));
  const QPointF head = tip - QPointF(0, PinHeight - PinHead);
  // A round head whose sides run tangent down to the tip.
  const double d = PinHeight - PinHead;
  const double angle = std::asin(PinHead / d) * 180 / std::numbers::pi;
  QPainterPath pin;
  pin.moveTo(tip);
  pin.arcTo(QRectF(head - QPointF(PinHead, PinHead), QSizeF(2 * PinHead, 2 * PinHead)), -90 + (90 - angle),
            360 - 2 * (90 - angle));
  pin.closeSubpath();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(MapStyle::MarkerEdge, 1.5));
  painter.setBrush(MapStyle::Pin);
  painter.drawPath(pin);
  painter.setBrush(MapStyle::MarkerEdge);
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(head, PinHead / 2.5, PinHead / 2.5);
  painter.restore();
}
