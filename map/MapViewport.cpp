/*
 * Keeps a centre in grid units and a scale in logical pixels per grid unit, and maps between
 * screen and grid as screen = (grid − centre) · scale + half the viewport size, with ScreenToGrid
 * as its inverse. Each mutator first sets the raw values, then calls Clamp. Clamp bounds the scale
 * between fitting the whole grid and the deepest zoom. It keeps the centre so that the view stays
 * on the grid, or centres the grid on an axis where the view is larger than it.
 */
#include "MapViewport.h"

#include <algorithm>
#include <cmath>

#include "Grid.h"

namespace {

// The cap on each viewport side in SetSize.
constexpr double MaxViewportPixels = 16384;
const QRectF WholeGrid(0, 0, GridWidth, GridHeight);

bool Finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// Screen coordinates that are not numbers count as the screen's origin, so no NaN gets into a result.
QPointF Sane(QPointF p) { return {std::isfinite(p.x()) ? p.x() : 0, std::isfinite(p.y()) ? p.y() : 0}; }

// The centre on one axis: the grid's middle when the view is wider than the grid, else kept so that the
// view stays on the grid.
double ClampAxis(double centre, double halfView, double gridSize) {
  // Example: halfView 300 on a grid 500 wide covers the whole axis, so the centre is 250. With
  // halfView 100, a centre of 30 becomes 100, which puts the view's left edge on the grid's edge.
  if (2 * halfView >= gridSize) return gridSize / 2;
  return std::clamp(centre, halfView, gridSize - halfView);
}

}  // namespace

TMapViewport::TMapViewport() : FSize(GridWidth, GridHeight), FCentre(WholeGrid.center()) {}

double TMapViewport::MinScale() const {
  // The smaller ratio wins, so the whole grid fits on both axes and the other axis shows margin.
  return std::min(FSize.width() / WholeGrid.width(), FSize.height() / WholeGrid.height());
}

// GridUnitKm / MaxZoomKmPerPixel is 453 logical pixels per grid unit. Taking the max keeps the
// clamp range non-empty when a very large viewport already needs more than that to fit the grid.
double TMapViewport::MaxScale() const { return std::max(MinScale(), GridUnitKm / MaxZoomKmPerPixel); }

void TMapViewport::Clamp() {
  // The scale is settled before the centre because the half-view sizes below divide by it. A
  // non-finite scale falls back to the whole-grid view.
  FScale = std::isfinite(FScale) ? std::clamp(FScale, MinScale(), MaxScale()) : MinScale();
  if (!Finite(FCentre)) FCentre = WholeGrid.center();
  FCentre.setX(ClampAxis(FCentre.x(), FSize.width() / (2 * FScale), WholeGrid.width()));
  FCentre.setY(ClampAxis(FCentre.y(), FSize.height() / (2 * FScale), WholeGrid.height()));
}

void TMapViewport::SetSize(QSizeF logicalSize, qreal devicePixelRatio) {
  const auto side = [](double v) { return std::isfinite(v) ? std::clamp(v, 1.0, MaxViewportPixels) : 1.0; };
  // Zoom is read before the size changes, because MinScale depends on the size. Reapplying it
  // keeps the same relative zoom, and the unchanged centre keeps the same grid point in the
  // middle.
  const double zoom = Zoom();
  FSize = QSizeF(side(logicalSize.width()), side(logicalSize.height()));
  FDevicePixelRatio = std::isfinite(devicePixelRatio) ? std::clamp(devicePixelRatio, 0.5, 8.0) : 1.0;
  FScale = zoom * MinScale();
  Clamp();
}

void TMapViewport::ShowWholeGrid() {
  FScale = MinScale();
  FCentre = WholeGrid.center();
  Clamp();
}

void TMapViewport::ZoomAt(QPointF screen, double factor) {
  if (!std::isfinite(factor) || factor <= 0 || !Finite(screen)) return;
  // The anchor is taken at the old scale, before FScale changes.
  const QPointF anchor = ScreenToGrid(screen);
  FScale = std::clamp(FScale * factor, MinScale(), MaxScale());
  // Solves the mapping for the centre so that the anchor lands on the screen point. Example: half
  // size (400, 300), screen x 500, anchor x 100, new scale 2 gives centre x = 100 − 100 / 2 = 50.
  FCentre = anchor - (screen - QPointF(FSize.width() / 2, FSize.height() / 2)) / FScale;
  Clamp();
}

void TMapViewport::PanBy(QPointF screenDelta) {
  if (!Finite(screenDelta)) return;
  // Dividing turns logical pixels into grid units. Subtracting makes a rightward drag move the map
  // right.
  FCentre -= screenDelta / FScale;
  Clamp();
}

void TMapViewport::FrameGridRect(const QRectF& grid, double margin) {
  const QRectF r = grid.normalized();
  if (!Finite(r.topLeft()) || !Finite(r.bottomRight())) return;
  // Capping the margin at a quarter of the smaller side leaves at least half of each side for the
  // rectangle.
  const double m = std::isfinite(margin) ? std::clamp(margin, 0.0, std::min(FSize.width(), FSize.height()) / 4) : 0;
  // A zero-width or zero-height rectangle asks for the deepest zoom on that axis. Example: a 50 ×
  // 0 rectangle in 800 × 600 with margin 16 gives sx = 768 / 50 = 15.36, and the min picks it.
  const double sx = r.width() > 0 ? (FSize.width() - 2 * m) / r.width() : MaxScale();
  const double sy = r.height() > 0 ? (FSize.height() - 2 * m) / r.height() : MaxScale();
  FScale = std::min(sx, sy);
  FCentre = r.center();
  Clamp();
}

QRectF TMapViewport::VisibleGridRect() const {
  // When the view is larger than the grid, this rectangle reaches past the grid's edges.
  const QSizeF size = FSize / FScale;
  return {FCentre - QPointF(size.width() / 2, size.height() / 2), size};
}

QPointF TMapViewport::GridToScreen(QPointF grid) const {
  return (Sane(grid) - FCentre) * FScale + QPointF(FSize.width() / 2, FSize.height() / 2);
}

QPointF TMapViewport::ScreenToGrid(QPointF screen) const {
  return (Sane(screen) - QPointF(FSize.width() / 2, FSize.height() / 2)) / FScale + FCentre;
}

TPoint TMapViewport::ScreenToGridPixel(QPointF screen) const {
  const QPointF grid = ScreenToGrid(screen);
  // Flooring first sends a point at −0.5 to pixel −1 rather than 0.
  return {TruncToInt(std::floor(grid.x())), TruncToInt(std::floor(grid.y()))};
}
