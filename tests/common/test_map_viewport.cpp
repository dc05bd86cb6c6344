// The map's view: conversions between grid and screen at every size, ratio and zoom, zoom and pan, and
// limits that hold for any input.

#include <gtest/gtest.h>

#include <QLineF>
#include <cmath>
#include <limits>

#include "Grid.h"
#include "MapProjection.h"
#include "MapViewport.h"

namespace {

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
// The grid's full extent in grid units. ExpectSane compares the visible rect against it on each
// axis.
const QRectF WholeGrid(0, 0, GridWidth, GridHeight);
// About 20 km across Tokyo Bay, in grid units.
const QRectF TokyoBay(GeoToGridF({139.70, 35.70}), GeoToGridF({139.92, 35.52}));

// True only when both coordinates are finite; a NaN or infinity in either one fails.
bool Finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// Invariants that must hold after any call. The visible rect is finite, and the scale is finite,
// positive and no deeper than the deepest zoom allows. The zoom is at least 1, the size at least
// 1x1, and non-finite points still convert to finite ones.
void ExpectSane(const TMapViewport& view, const char* what) {
  const QRectF visible = view.VisibleGridRect();
  EXPECT_TRUE(Finite(visible.topLeft()) && Finite(visible.bottomRight())) << what;
  EXPECT_TRUE(std::isfinite(view.Scale()) && view.Scale() > 0) << what;
  EXPECT_GE(view.Zoom(), 1 - 1e-9) << what;
  // Scale is screen pixels per grid unit, since GridUnitKm / Scale is km per pixel. The bound
  // therefore means no fewer km per pixel than MaxZoomKmPerPixel.
  EXPECT_LE(view.Scale(), GridUnitKm / MaxZoomKmPerPixel * (1 + 1e-9)) << what;
  EXPECT_TRUE(view.Size().width() >= 1 && view.Size().height() >= 1) << what;
  // The view stays on the grid, or is centred on it when it is the larger.
  for (const auto& [low, high, size] : {std::tuple{visible.left(), visible.right(), WholeGrid.width()},
                                        std::tuple{visible.top(), visible.bottom(), WholeGrid.height()}}) {
    // A visible span wider than the grid must be centred on it, so low + high equals size. For
    // example, size 100 seen 120 wide gives -10 + 110 = 100. Otherwise the span must lie within
    // 0..size.
    if (high - low >= size)
      EXPECT_NEAR(low + high, size, 1e-6) << what;
    else
      EXPECT_TRUE(low >= -1e-6 && high <= size + 1e-6) << what;
  }
  // Mixed NaN and infinity must still come out as a finite point.
  EXPECT_TRUE(Finite(view.ScreenToGrid({Nan, Inf}))) << what;
  EXPECT_TRUE(Finite(view.GridToScreen({-Inf, Nan}))) << what;
}

}  // namespace

// 4 sizes x 3 ratios x 4 zooms give 48 views. Each is checked for grid-to-screen round trips,
// pixel lookup and the invariants.
TEST(MapViewport, ConversionsAreExactInversesAtEverySizeRatioAndZoom) {
  const QSizeF sizes[] = {{1600, 1000}, {360, 640}, {800, 800}, {1, 1}};
  const qreal ratios[] = {1, 1.5, 2};
  // A zoom of 1e6 goes far past the deepest zoom, so the round trips are also checked at the
  // limited scale.
  const double zooms[] = {1, 3.7, 40, 1e6};
  const QPointF grids[] = {{0, 0}, {238.5, 278.5}, {400.25, 180.75}, {475.999, 556.999}};
  for (const QSizeF size : sizes)
    for (const qreal ratio : ratios)
      for (const double zoom : zooms) {
        TMapViewport view;
        view.SetSize(size, ratio);
        // Zooming about an off-centre point moves the view as well as scaling it.
        view.ZoomAt(QPointF(size.width() * 0.3, size.height() * 0.6), zoom);
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " @" << ratio << " zoom " << zoom);
        const QRectF visible = view.VisibleGridRect();
        // The visible rect's corners map onto the window's corners, (0, 0) and (width, height).
        EXPECT_NEAR(QLineF(view.GridToScreen(visible.topLeft()), QPointF(0, 0)).length(), 0, 1e-6);
        EXPECT_NEAR(QLineF(view.GridToScreen(visible.bottomRight()), QPointF(size.width(), size.height())).length(), 0,
                    1e-6);
        for (const QPointF g : grids) {
          EXPECT_NEAR(QLineF(view.ScreenToGrid(view.GridToScreen(g)), g).length(), 0, 1e-9);
          // The centre of the grid pixel holding g avoids rounding at pixel edges. For example,
          // (400.25, 180.75) gives (400.5, 180.5), which must map back to pixel (400, 180).
          const QPointF centre(std::floor(g.x()) + 0.5, std::floor(g.y()) + 0.5);
          EXPECT_EQ(view.ScreenToGridPixel(view.GridToScreen(centre)),
                    (TPoint{int(std::floor(g.x())), int(std::floor(g.y()))}));
        }
        // The round trip is also checked starting from screen points.
        for (const QPointF s : {QPointF(0, 0), QPointF(size.width() / 3, size.height() / 7)})
          EXPECT_NEAR(QLineF(view.GridToScreen(view.ScreenToGrid(s)), s).length(), 0, 1e-9);
        ExpectSane(view, "after zoom");
      }
}

TEST(MapViewport, ZoomKeepsThePointUnderTheCursorAndPanMovesByTheDelta) {
  TMapViewport view;
  view.SetSize({1600, 1000}, 2);
  view.FrameGridRect(QRectF(300, 150, 100, 100), 0);
  const QPointF cursors[] = {{800, 500}, {100, 900}, {1500, 40}};
  for (const QPointF cursor : cursors)
    for (const double factor : {1.25, 1 / 1.25, 3.0}) {
      const QPointF before = view.ScreenToGrid(cursor);
      view.ZoomAt(cursor, factor);
      EXPECT_NEAR(QLineF(view.ScreenToGrid(cursor), before).length(), 0, 1e-9) << cursor.x() << " " << factor;
    }
  const QPointF grid(340, 200), before = view.GridToScreen(grid);
  // Panning moves each grid point's screen position by exactly the delta, in the same direction.
  view.PanBy({-37.5, 12.25});
  EXPECT_NEAR(QLineF(view.GridToScreen(grid), before + QPointF(-37.5, 12.25)).length(), 0, 1e-9);
}

TEST(MapViewport, WholeGridAndFramedRectanglesFit) {
  TMapViewport view;
  view.SetSize({1600, 1000}, 1);
  view.ShowWholeGrid();
  // 1e-9 of slack on each side covers rounding in the visible rect's edges.
  EXPECT_TRUE(view.VisibleGridRect().adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(WholeGrid));
  EXPECT_DOUBLE_EQ(view.Zoom(), 1);
  // The window is wider than the grid in shape, so the height fills exactly and the width shows
  // margins.
  EXPECT_NEAR(view.VisibleGridRect().height(), GridHeight, 1e-9);  // the grid is the taller

  view.FrameGridRect(TokyoBay, 16);
  const QRectF visible = view.VisibleGridRect();
  // The framed bay must be wholly in view and centred across the window.
  EXPECT_TRUE(visible.contains(TokyoBay));
  EXPECT_NEAR(visible.center().x(), TokyoBay.center().x(), 1e-9);
  // About 20 km from side to side of the bay, framed: tens of metres per pixel.
  const double kmPerPixel = GridUnitKm / view.Scale();
  // For example, 20 km over 1600 pixels is about 0.0125 km per pixel, between the deepest-zoom
  // limit and 50 m.
  EXPECT_GT(kmPerPixel, MaxZoomKmPerPixel);
  EXPECT_LT(kmPerPixel, 0.05);
}

TEST(MapViewport, AnyInputLeavesASaneView) {
  const struct {
    const char* what;
    QSizeF size;
    qreal ratio;
    double zoom;
    QPointF pan;
  } cases[] = {
      {"zero size", {0, 0}, 1, 2, {10, 10}},
      {"negative size", {-100, -5}, 2, 1, {0, 0}},
      {"size not a number", {Nan, 300}, Nan, 1, {0, 0}},
      {"huge viewport", {1e12, 1e12}, 100, 1e300, {1e300, -1e300}},
      {"zoom past the deepest", {800, 600}, 1, 1e30, {0, 0}},
      {"zoom out past the grid", {800, 600}, 1, 1e-30, {0, 0}},
      {"zoom by zero", {800, 600}, 1, 0, {0, 0}},
      {"zoom by minus", {800, 600}, 1, -2, {0, 0}},
      {"zoom by infinity", {800, 600}, 1.5, Inf, {Inf, 0}},
      {"zoom not a number", {800, 600}, 1.5, Nan, {Nan, Nan}},
      {"pan far off the grid", {800, 600}, 1, 50, {1e9, 1e9}},
  };
  // Each case runs through SetSize, ZoomAt, PanBy and two FrameGridRect calls, with the invariants
  // checked after every step. A bad value must not leave a state that breaks the next call.
  for (const auto& c : cases) {
    TMapViewport view;
    view.SetSize(c.size, c.ratio);
    ExpectSane(view, c.what);
    // The zoom anchor uses the case's width, which may itself be NaN or negative.
    view.ZoomAt({c.size.width() / 2, 10}, c.zoom);
    ExpectSane(view, c.what);
    view.PanBy(c.pan);
    ExpectSane(view, c.what);
    // A rect with a NaN left edge and an infinite width, framed with the case's own zoom.
    view.FrameGridRect(QRectF(Nan, 0, Inf, 5), c.zoom);
    ExpectSane(view, c.what);
    view.FrameGridRect(QRectF(300, 200, 0, 0), 8);  // a point: the deepest zoom
    ExpectSane(view, c.what);
    EXPECT_TRUE(view.ScreenToGridPixel({1e300, -1e300}).X >= std::numeric_limits<int>::min()) << c.what;
  }
}

// GeoToGrid works on floats and returns the whole pixel, while GeoToGridF keeps the fraction;
// GridFToGeo must invert GeoToGridF to 1e-12.
TEST(MapProjection, DoubleProjectionTruncatesToTheGridsOwn) {
  const QPointF places[] = {{139.7034, 35.6938}, {136.8992, 37.3906}, {127.6809, 26.2125}, {141.3544, 43.0621},
                            {122.6, 45.9},       {145.8, 23.7},       {130.4017, 33.5902}};
  for (const QPointF p : places) {
    const QPointF g = GeoToGridF(p);
    const TPoint pixel = GeoToGrid({float(p.x()), float(p.y())});
    // Within 0.5 + 1e-4 of the pixel centre means inside that pixel, with slack for the float
    // inputs. For example, pixel 238 allows 237.9999 to 239.0001.
    EXPECT_NEAR(g.x(), pixel.X + 0.5, 0.5 + 1e-4) << p.x();
    EXPECT_NEAR(g.y(), pixel.Y + 0.5, 0.5 + 1e-4) << p.y();
    const QPointF back = GridFToGeo(g);
    EXPECT_NEAR(back.x(), p.x(), 1e-12);
    EXPECT_NEAR(back.y(), p.y(), 1e-12);
  }
}

TEST(MapProjection, GeodesicCircleLiesAtItsRadiusOnTheEarth) {
  const struct {
    QPointF centre;
    double km;
  } cases[] = {{{142.86, 38.10}, 30}, {{142.86, 38.10}, 400}, {{136.9, 37.5}, 1200}, {{128.0, 25.0}, 5}};
  for (const auto& c : cases) {
    // Ninety points are requested, and exactly ninety must come back.
    const QPolygonF circle = GeodesicCircle(c.centre, c.km, 90);
    ASSERT_EQ(circle.size(), 90);
    for (const QPointF& p : circle) {
      // Hubeny's distance on the Bessel ellipsoid against our sphere: within half a percent.
      const double d = GetHubenyDistance({float(c.centre.x()), float(c.centre.y())}, {float(p.x()), float(p.y())});
      // The tolerance is half a percent plus 50 m. For example, 30 km allows 0.2 km and 1200 km
      // allows 6.05 km; the 50 m also covers rounding the points to float.
      EXPECT_NEAR(d, c.km, c.km * 0.005 + 0.05) << c.km;
    }
  }
  // A zero, negative, NaN or infinite radius gives an empty ring.
  for (const double bad : {0.0, -5.0, Nan, Inf}) EXPECT_TRUE(GeodesicCircle({140, 35}, bad, 90).isEmpty()) << bad;
  // A request for only two points also gives an empty ring.
  EXPECT_TRUE(GeodesicCircle({140, 35}, 100, 2).isEmpty());
}
