/*
 * Converts between longitude/latitude, grid pixels and paint-box points, and measures surface
 * distances. The four scale factors come from the grid's size and its longitude/latitude span;
 * they are derived once, on first use from any thread, and every conversion reads them through
 * GridFactors.
 */
#include "Grid.h"

#include <cmath>
#include <limits>
#include <mutex>

namespace {

// Written only inside the call_once below; GridFactors runs InitGrid first, so no reader sees the
// zero defaults.
TGridFactors Factors;
std::once_flag FactorsOnce;

}  // namespace

// Casting an out-of-range double to int is undefined, so NaN gives 0 and values past either limit
// saturate: 3e9 gives INT_MAX, while -2.7 truncates to -2.
int TruncToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5 gives
// 4.
int RoundToInt(double v) { return TruncToInt(std::nearbyint(v)); }

void InitGrid() {
  std::call_once(FactorsOnce, [] {
    const double spanX = static_cast<double>(GridExtentLon) - static_cast<double>(GridOriginLon);
    const double spanY = static_cast<double>(GridExtentLat) - static_cast<double>(GridOriginLat);
    // The float constants are widened first: 476 / (145.9 - 122.51) is about 20.35 pixels per
    // degree of longitude.
    Factors.PixelsPerDegreeX = static_cast<float>(GridWidth / spanX);
    Factors.PixelsPerDegreeY = static_cast<float>(GridHeight / spanY);
    Factors.DegreesPerPixelX = static_cast<float>(spanX / GridWidth);
    Factors.DegreesPerPixelY = static_cast<float>(spanY / GridHeight);
  });
}

const TGridFactors& GridFactors() {
  InitGrid();
  return Factors;
}

TPoint GeoToGrid(TPointF p) {
  const TGridFactors& f = GridFactors();
  const double x = (static_cast<double>(p.X) - static_cast<double>(GridOriginLon)) / f.DegreesPerPixelX;
  // Rows count down from the top, so GridOriginLat lands on the bottom row 556 and more northern
  // points get smaller rows.
  const double y =
      (GridHeight - 1) - (static_cast<double>(p.Y) - static_cast<double>(GridOriginLat)) / f.DegreesPerPixelY;
  return {TruncToInt(x), TruncToInt(y)};
}

TPointF GridToGeo(TPoint p) {
  const TGridFactors& f = GridFactors();
  const double lon = static_cast<double>(GridOriginLon) + p.X / static_cast<double>(f.PixelsPerDegreeX);
  const double lat = static_cast<double>(GridOriginLat) + (GridHeight - static_cast<double>(p.Y)) / f.PixelsPerDegreeY;
  return {static_cast<float>(lon), static_cast<float>(lat)};
}

TPoint PaintBoxToGrid(TPoint p, double paintBoxWidth, double paintBoxHeight) {
  // Widened to 64 bits so that the coordinate times the image size cannot overflow int. For
  // example, a 704 x 800 box and point (352, 400) give (124 + 176, 200) = (300, 200).
  const std::int64_t px = static_cast<std::int64_t>(p.X) * ImageWidth;
  const std::int64_t py = static_cast<std::int64_t>(p.Y) * ImageHeight;
  return {ImageGridColumn + RoundToInt(static_cast<double>(px) / paintBoxWidth),
          RoundToInt(static_cast<double>(py) / paintBoxHeight)};
}

QString GeoPointToText(TPointF p) {
  // (0, 0) stands for "no point" and prints as empty text; latitude is printed before longitude.
  if (p.X == 0 && p.Y == 0) return {};
  return QString::number(p.Y, 'f', 2) + QStringLiteral("N ") + QString::number(p.X, 'f', 2) + QStringLiteral("E");
}

float GetHubenyDistance(TPointF a, TPointF b) {
  // Each intermediate value is rounded to float before the next step. The metre result is divided
  // by 1000 to give kilometres, and NaN or infinity becomes 0.
  const auto single = [](double v) { return static_cast<float>(v); };
  const double rad = M_PI / 180.0;
  const float latA = single(a.Y * rad), lonA = single(a.X * rad);
  const float latB = single(b.Y * rad), lonB = single(b.X * rad);
  const float mu = single((static_cast<double>(latA) + latB) / 2);
  const float dLat = single(static_cast<double>(latA) - latB);
  const float dLon = single(static_cast<double>(lonA) - lonB);
  const double sinMu = std::sin(static_cast<double>(mu));
  const double w2 = 1 - 0.006674 * sinMu * sinMu;
  const float m = single(6334834 / std::sqrt(w2 * w2 * w2));
  const float n = single(6377397 / std::sqrt(w2));
  const float t = single(static_cast<double>(m) * dLat);
  const float u = single(static_cast<double>(n) * std::cos(static_cast<double>(mu)) * dLon);
  const float result = single(std::sqrt(static_cast<double>(t) * t + static_cast<double>(u) * u) / 1000);
  return std::isfinite(result) ? result : 0.0f;
}
