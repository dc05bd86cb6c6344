#pragma once
// Which part of the grid the map shows and how large: the viewport in logical pixels, its device pixel
// ratio, and a centre and scale in grid units (the world unit of the map). Every input is clamped, so the
// state never holds NaN, infinity or a view outside its limits.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "Types.h"

// The deepest zoom: about 10 m per logical pixel; the shapes are simplified at about 200 m, so deeper
// shows nothing new.
inline constexpr double MaxZoomKmPerPixel = 0.01;
// A grid unit is about this many kilometres north to south (22.7 degrees over 557 rows).
inline constexpr double GridUnitKm = 4.53;

class TMapViewport {
 public:
  TMapViewport();

  // Sizes below one pixel or beyond 16384 and ratios outside 0.5..8 are clamped; the grid point at the
  // centre stays there.
  void SetSize(QSizeF logicalSize, qreal devicePixelRatio);
  QSizeF Size() const { return FSize; }
  qreal DevicePixelRatio() const { return FDevicePixelRatio; }

  void ShowWholeGrid();
  // The grid point under the screen point stays under it, unless a limit moves the view.
  void ZoomAt(QPointF screen, double factor);
  void PanBy(QPointF screenDelta);
  // The rectangle of grid units as large as fits with the margin (logical pixels) around it.
  void FrameGridRect(const QRectF& grid, double margin);

  QRectF VisibleGridRect() const;
  // Logical pixels per grid unit, and the same relative to the view of the whole grid.
  double Scale() const { return FScale; }
  double Zoom() const { return FScale / MinScale(); }

  QPointF GridToScreen(QPointF grid) const;
  QPointF ScreenToGrid(QPointF screen) const;
  TPoint ScreenToGridPixel(QPointF screen) const;

  friend bool operator==(const TMapViewport&, const TMapViewport&) = default;

 private:
  double MinScale() const;
  double MaxScale() const;
  void Clamp();

  QSizeF FSize;
  qreal FDevicePixelRatio = 1;
  QPointF FCentre;
  double FScale = 1;
};
