/*
 * Rasterises Japan's land from GeoJSON onto the map grid and maps between grid cells and pixels of
 * the service's image. The constructor paints every qualifying polygon twice with QPainter, once
 * filled and once outlined. It stores a cell value of 0, 1 or 2 for each grid cell, then caches
 * every image pixel that shows land. The image-to-grid mapping reads a private copy of the island
 * mask: main-map pixels shift right by a column offset, and island-box pixels shift down by
 * IslandRowShift. Geographic conversion uses the shared grid factors in both directions.
 */
#include "LandMap.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>

#include "Grid.h"
#include "MaskArray.h"
#include "Resources.h"

namespace {

// The island box's content lies this many rows further south in the grid (MoveFrame's shift).
constexpr int IslandRowShift = 349;

QPointF ToGridPlane(const QJsonArray& lonLat) {
  const TGridFactors& f = GridFactors();
  const double lon = lonLat.at(0).toDouble(), lat = lonLat.at(1).toDouble();
  // Longitude maps to x. Latitude is flipped so that north is at the top: the origin latitude
  // falls on the last row.
  return {(lon - GridOriginLon) / f.DegreesPerPixelX, (GridHeight - 1) - (lat - GridOriginLat) / f.DegreesPerPixelY};
}

QPainterPath PolygonPath(const QJsonArray& rings) {
  QPainterPath path;
  // With odd-even filling, inner rings cut holes out of the polygon.
  path.setFillRule(Qt::OddEvenFill);
  for (const QJsonValue& ring : rings) {
    QPolygonF polygon;
    for (const QJsonValue& point : ring.toArray()) polygon << ToGridPlane(point.toArray());
    path.addPolygon(polygon);
    path.closeSubpath();
  }
  return path;
}

// The simulator's own copy of the island mask, so that it never writes the client's while the client reads it.
const TMaskArray& SimMask() {
  // Built once on first use. A missing resource passes empty bytes to MaskArrayFromBytes.
  static const TMaskArray mask = [] {
    const std::unique_ptr<QByteArray> bytes = GetStreamFromResource(QStringLiteral("MaskArray"));
    return MaskArrayFromBytes(bytes ? *bytes : QByteArray());
  }();
  return mask;
}

}  // namespace

TLandMap::TLandMap(const QByteArray& geoJson) : FLand(static_cast<std::size_t>(GridWidth) * GridHeight, 0) {
  InitGrid();
  // The painter's native format: any other would be converted on Qt's own worker threads.
  QImage fill(GridWidth, GridHeight, QImage::Format_ARGB32_Premultiplied);
  fill.fill(Qt::transparent);
  // A copy of the blank transparent picture, used for the outline pass.
  QImage coast = fill;
  {
    // The painters live in this block so that they finish before the pixels are read.
    QPainter fillPainter(&fill), coastPainter(&coast);
    fillPainter.setRenderHint(QPainter::Antialiasing, false);
    coastPainter.setRenderHint(QPainter::Antialiasing, false);
    fillPainter.setPen(Qt::NoPen);
    fillPainter.setBrush(Qt::black);
    // A zero-width pen is cosmetic and always one pixel wide, so slivers thinner than a pixel
    // still mark a cell.
    coastPainter.setPen(QPen(Qt::black, 0));
    coastPainter.setBrush(Qt::NoBrush);
    for (const QJsonValue& feature :
         QJsonDocument::fromJson(geoJson).object().value(QLatin1String("features")).toArray()) {
      const QJsonObject f = feature.toObject();
      // Features without a true "japan" property are skipped.
      if (!f.value(QLatin1String("properties")).toObject().value(QLatin1String("japan")).toBool()) continue;
      for (const QJsonValue& polygon :
           f.value(QLatin1String("geometry")).toObject().value(QLatin1String("coordinates")).toArray()) {
        const QPainterPath path = PolygonPath(polygon.toArray());
        fillPainter.drawPath(path);
        coastPainter.drawPath(path);
      }
    }
  }
  for (int y = 0; y < GridHeight; ++y)
    for (int x = 0; x < GridWidth; ++x) {
      std::uint8_t& cell = FLand[static_cast<std::size_t>(y) * GridWidth + x];
      // The outline is checked first, so a cell that is both filled and outlined becomes coast
      // (2).
      if (qAlpha(coast.pixel(x, y)))
        cell = 2;
      else if (qAlpha(fill.pixel(x, y)))
        cell = 1;
    }
  // ImagePixels is collected row by row, with each pixel paired with the geographic centre of the
  // grid cell it shows.
  for (int y = 0; y < ImageHeight; ++y)
    for (int x = 0; x < ImageWidth; ++x)
      if (const auto grid = ImageToGrid(x, y); grid && IsLand(*grid))
        FImagePixels.push_back({x, y, GridPixelCentre(*grid)});
}

bool TLandMap::IsLand(TPoint g) const {
  return g.X >= 0 && g.Y >= 0 && g.X < GridWidth && g.Y < GridHeight &&
         FLand[static_cast<std::size_t>(g.Y) * GridWidth + g.X] != 0;
}

bool TLandMap::IsCoast(TPoint g) const {
  return IsLand(g) && FLand[static_cast<std::size_t>(g.Y) * GridWidth + g.X] == 2;
}

bool TLandMap::IsNearLand(TPointF position, int radius) const {
  const TPoint centre = GeoToGrid(position);
  // A point far off the grid (its pixel saturated) has no land near it.
  if (centre.X < -radius || centre.Y < -radius || centre.X >= GridWidth + radius || centre.Y >= GridHeight + radius)
    return false;
  // Scans a square of (2r+1)² cells; radius 2 means 25 cells. It stops at the first land cell.
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      if (IsLand({centre.X + dx, centre.Y + dy})) return true;
  return false;
}

const TLandMap& BuiltInLandMap() {
  static const TLandMap land = [] {
    QFile file(QStringLiteral(":/sim/data/japan_land.geojson"));
    return TLandMap(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
  }();
  return land;
}

std::uint8_t SimMaskAt(int x, int y) {
  // The mask is indexed x first, then y.
  return x >= 0 && y >= 0 && x < ImageWidth && y < ImageHeight ? SimMask()[x][y] : static_cast<std::uint8_t>(mvNone);
}

// For a main-map pixel (10, 20), the result is (10 + ImageGridColumn, 20). For an island-box
// pixel, it is (10, 20 + 349) = (10, 369).
std::optional<TPoint> ImageToGrid(int x, int y) {
  if (x < 0 || y < 0 || x >= ImageWidth || y >= ImageHeight) return std::nullopt;
  switch (SimMask()[x][y]) {
    case mvMap:
      return TPoint{x + ImageGridColumn, y};
    case mvIsland:
      return TPoint{x, y + IslandRowShift};
    default:
      return std::nullopt;
  }
}

// The inverse of ImageToGrid. The main map is tried first, and a hit only counts where the mask
// confirms the pixel belongs to that part.
std::optional<TPoint> GridToImage(TPoint g) {
  const int mx = g.X - ImageGridColumn;
  if (mx >= 0 && mx < ImageWidth && g.Y >= 0 && g.Y < ImageHeight && SimMask()[mx][g.Y] == mvMap)
    return TPoint{mx, g.Y};
  const int iy = g.Y - IslandRowShift;
  if (g.X >= 0 && g.X < ImageWidth && iy >= 0 && iy < ImageHeight && SimMask()[g.X][iy] == mvIsland)
    return TPoint{g.X, iy};
  return std::nullopt;
}

TPointF GridPixelCentre(TPoint g) {
  const TGridFactors& f = GridFactors();
  // The 0.5 offsets give the cell centre. The y term is flipped the same way as in ToGridPlane.
  return {static_cast<float>(GridOriginLon + (g.X + 0.5) * f.DegreesPerPixelX),
          static_cast<float>(GridOriginLat + ((GridHeight - 1) - (g.Y + 0.5)) * f.DegreesPerPixelY)};
}
