/*
 * Converts longitude/latitude to fractional grid coordinates and back by one linear scale per
 * axis, with rows counted down from the top, and builds circles on a spherical earth as
 * longitude/latitude rings that callers project through GeoToGridF.
 */
#include "MapProjection.h"

#include <cmath>
#include <numbers>

#include "Grid.h"

namespace {

constexpr double EarthRadiusKm = 6371.0;
constexpr double Degree = std::numbers::pi / 180;

// The cast makes the division floating point, so the scale keeps its fraction.
double PixelsPerDegreeX() { return GridWidth / (static_cast<double>(GridExtentLon) - GridOriginLon); }
double PixelsPerDegreeY() { return GridHeight / (static_cast<double>(GridExtentLat) - GridOriginLat); }

}  // namespace

QPointF GeoToGridF(QPointF lonLat) {
  // Latitude GridOriginLat maps to row GridHeight - 1, and higher latitudes map to smaller rows;
  // GridFToGeo inverts this exactly.
  return {(lonLat.x() - static_cast<double>(GridOriginLon)) * PixelsPerDegreeX(),
          (GridHeight - 1) - (lonLat.y() - static_cast<double>(GridOriginLat)) * PixelsPerDegreeY()};
}

QPointF GridFToGeo(QPointF grid) {
  return {static_cast<double>(GridOriginLon) + grid.x() / PixelsPerDegreeX(),
          static_cast<double>(GridOriginLat) + ((GridHeight - 1) - grid.y()) / PixelsPerDegreeY()};
}

QPolygonF GeodesicCircle(QPointF centreLonLat, double radiusKm, int pointCount) {
  QPolygonF circle;
  // A non-finite or non-positive radius, or fewer than three points, yields an empty polygon.
  if (!std::isfinite(radiusKm) || radiusKm <= 0 || pointCount < 3) return circle;
  const double lat1 = centreLonLat.y() * Degree, lon1 = centreLonLat.x() * Degree;
  // Beyond a quarter of the earth's circumference the circle would wrap; nothing we draw gets there.
  const double angle = std::min(radiusKm / EarthRadiusKm, std::numbers::pi / 2);
  circle.reserve(pointCount);
  for (int i = 0; i < pointCount; ++i) {
    const double bearing = 2 * std::numbers::pi * i / pointCount;
    // Spherical destination point: bearing 0 heads north, so point 0 lies at lat1 + angle.
    const double lat2 =
        std::asin(std::sin(lat1) * std::cos(angle) + std::cos(lat1) * std::sin(angle) * std::cos(bearing));
    // The longitude is not wrapped into -180..180.
    const double lon2 = lon1 + std::atan2(std::sin(bearing) * std::sin(angle) * std::cos(lat1),
                                          std::cos(angle) - std::sin(lat1) * std::sin(lat2));
    circle << QPointF(lon2 / Degree, lat2 / Degree);
  }
  return circle;
}
