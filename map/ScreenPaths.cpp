/*
 * Turns a layer's grid shapes into one odd-even path for a view. The shape set is chosen for the
 * view's device pixels per grid unit. Shapes and rings whose grid bounds miss the visible area,
 * widened by the clip margin, are skipped. Points go through a plain scale and offset, and a point
 * is dropped when it lies under half a pixel from the last one kept. Only rings that reach past
 * the screen widened by 8 pixels are clipped. With odd-even fill, a ring inside another cuts a
 * hole.
 */
#include "ScreenPaths.h"

namespace {

// Points closer than this to the last one kept (in logical pixels) add nothing visible.
constexpr double MinStepSquared = 0.5 * 0.5;
// Used in logical pixels for the screen clip, and divided by the scale for the grid test.
constexpr double ClipMargin = 8;
constexpr double DotSize = 1.2;

// One Sutherland-Hodgman pass against a single edge. Starting from the last point also handles the
// closing edge from last to first. Going from outside to inside emits the crossing and then the
// point; going from inside to outside emits only the crossing.
template <typename Inside, typename Cross>
QPolygonF ClipEdge(const QPolygonF& in, Inside inside, Cross cross) {
  QPolygonF out;
  if (in.isEmpty()) return out;
  out.reserve(in.size() + 4);
  QPointF previous = in.last();
  bool previousInside = inside(previous);
  for (const QPointF& p : in) {
    const bool pInside = inside(p);
    if (pInside != previousInside) out << cross(previous, p);
    if (pInside) out << p;
    previous = p;
    previousInside = pInside;
  }
  return out;
}

// These are called only for two points on opposite sides of the line, so the divisor is never
// zero.
QPointF AtX(QPointF a, QPointF b, double x) { return {x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x())}; }
QPointF AtY(QPointF a, QPointF b, double y) { return {a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y}; }

// The view's map from grid to screen as a scale and an offset: the shapes' points are finite, so they
// need none of the checks of the viewport's own conversion, which cost more than the map itself.
struct TGridToScreen {
  double Scale;
  QPointF Offset;
  // The offset is the screen position of the grid origin, which is enough because the viewport's
  // mapping is linear.
  QPointF operator()(QPointF g) const { return g * Scale + Offset; }
  // Mapping the top-left corner and scaling the size holds because the scale is positive.
  QRectF operator()(const QRectF& g) const { return {(*this)(g.topLeft()), g.size() * Scale}; }
};

void AddRing(QPainterPath& path, const QPolygonF& gridRing, const QRectF& gridBounds, const TGridToScreen& toScreen,
             const QRectF& clip) {
  QPolygonF screen;
  screen.reserve(gridRing.size());
  // Each point is compared with the last point kept, not the last one read. Example: with steps of
  // 0.3 px, the step to 0.3 is dropped and the point at 0.6 is kept, since 0.36 ≥ 0.25.
  for (const QPointF& g : gridRing) {
    const QPointF p = toScreen(g);
    if (screen.isEmpty()) {
      screen << p;
      continue;
    }
    const QPointF d = p - screen.last();
    if (d.x() * d.x() + d.y() * d.y() >= MinStepSquared) screen << p;
  }
  // A ring that thins to fewer than three points spans about a pixel. It is drawn as a 1.2-pixel
  // square at its first point, and only when that point is inside the clip.
  if (screen.size() < 3) {
    if (!screen.isEmpty() && clip.contains(screen.first()))
      path.addRect(QRectF(screen.first() - QPointF(DotSize / 2, DotSize / 2), QSizeF(DotSize, DotSize)));
    return;
  }
  // The thinned ring lies within the full ring's bounds.
  if (!clip.contains(toScreen(gridBounds))) screen = ClipRing(screen, clip);
  // Clipping can leave fewer than three points, for instance when a ring only grazes a corner, and
  // then the ring adds nothing.
  if (screen.size() >= 3) {
    path.addPolygon(screen);
    path.closeSubpath();
  }
}

void AddShape(QPainterPath& path, const TGridShape& shape, const TGridToScreen& toScreen, const QRectF& visible,
              const QRectF& clip) {
  // The shape's bounds reject it first, so its rings are tested only when the shape reaches the
  // view.
  if (!shape.Bounds.intersects(visible)) return;
  for (std::size_t i = 0; i < shape.Rings.size(); ++i)
    if (shape.RingBounds[i].intersects(visible)) AddRing(path, shape.Rings[i], shape.RingBounds[i], toScreen, clip);
}

QRectF ScreenClip(const TMapViewport& view) {
  return QRectF(QPointF(0, 0), view.Size()).adjusted(-ClipMargin, -ClipMargin, ClipMargin, ClipMargin);
}

// One GridToScreen call, at the origin, gives the offset for every point.
TGridToScreen ToScreen(const TMapViewport& view) { return {view.Scale(), view.GridToScreen(QPointF(0, 0))}; }

const TGridShapes& ShapesFor(const TGridLayer& layer, const TMapViewport& view) {
  // Using device pixels picks finer shapes on a high-density screen at the same logical zoom.
  return layer.At(view.Scale() * view.DevicePixelRatio());
}

QRectF VisibleWithMargin(const TMapViewport& view) {
  // The margin in grid units lets rings just outside the view enter, so their clipped edges stay
  // off-screen.
  const double m = ClipMargin / view.Scale();
  return view.VisibleGridRect().adjusted(-m, -m, m, m);
}

}  // namespace

// Four passes, against the left, right, top and bottom edges, each feeding the next. The result is
// empty when the ring misses the rectangle.
QPolygonF ClipRing(const QPolygonF& ring, const QRectF& r) {
  QPolygonF out = ClipEdge(
      ring, [&](QPointF p) { return p.x() >= r.left(); }, [&](QPointF a, QPointF b) { return AtX(a, b, r.left()); });
  out = ClipEdge(
      out, [&](QPointF p) { return p.x() <= r.right(); }, [&](QPointF a, QPointF b) { return AtX(a, b, r.right()); });
  out = ClipEdge(
      out, [&](QPointF p) { return p.y() >= r.top(); }, [&](QPointF a, QPointF b) { return AtY(a, b, r.top()); });
  return ClipEdge(
      out, [&](QPointF p) { return p.y() <= r.bottom(); }, [&](QPointF a, QPointF b) { return AtY(a, b, r.bottom()); });
}

QPainterPath ScreenPath(const TGridLayer& layer, const TMapViewport& view) {
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  const QRectF visible = VisibleWithMargin(view), clip = ScreenClip(view);
  for (const TGridShape& shape : ShapesFor(layer, view)) AddShape(path, shape, ToScreen(view), visible, clip);
  return path;
}

QPainterPath ScreenPathOf(const TGridLayer& layer, const QString& code, const TMapViewport& view) {
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  const QRectF visible = VisibleWithMargin(view), clip = ScreenClip(view);
  for (const TGridShape& shape : ShapesFor(layer, view))
    if (shape.Code == code) AddShape(path, shape, ToScreen(view), visible, clip);
  return path;
}
