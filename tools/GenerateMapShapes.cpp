// The map's shapes from the GeoJSON sources: areas and prefectures as they are, and the land that the
// prefectures do not cover.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <functional>

#include "MapAreaLookup.h"
#include "MapShapes.h"
#include "ResourceGenerators.h"

namespace {

// GeoJSON closes every ring by repeating its first point; the format leaves that out.
QPolygonF RingOf(const QJsonArray& points) {
  QPolygonF ring;
  for (const QJsonValue& point : points) {
    const QJsonArray lonLat = point.toArray();
    ring << QPointF(lonLat.at(0).toDouble(), lonLat.at(1).toDouble());
  }
  if (ring.size() > 1 && ring.first() == ring.last()) ring.removeLast();
  return ring;
}

// The polygons of a Polygon or MultiPolygon geometry, each a list of rings (outer first).
std::vector<std::vector<QPolygonF>> PolygonsOf(const QJsonObject& geometry) {
  const QJsonArray coordinates = geometry.value(QStringLiteral("coordinates")).toArray();
  const bool multi = geometry.value(QStringLiteral("type")).toString() == QStringLiteral("MultiPolygon");
  std::vector<std::vector<QPolygonF>> polygons;
  for (const QJsonValue& polygon : multi ? coordinates : QJsonArray{coordinates}) {
    std::vector<QPolygonF> rings;
    for (const QJsonValue& ring : polygon.toArray())
      if (QPolygonF points = RingOf(ring.toArray()); points.size() >= 3) rings.push_back(std::move(points));
    if (!rings.empty()) polygons.push_back(std::move(rings));
  }
  return polygons;
}

QJsonArray FeaturesOf(const QByteArray& geoJson) {
  return QJsonDocument::fromJson(geoJson).object().value(QStringLiteral("features")).toArray();
}

using TPolygonFilter = std::function<bool(const std::vector<QPolygonF>&)>;

TMapShape ShapeOf(const QJsonObject& feature, const QString& codeKey, const TPolygonFilter& keep) {
  const QJsonObject properties = feature.value(QStringLiteral("properties")).toObject();
  TMapShape shape{properties.value(codeKey).toString(), properties.value(QStringLiteral("name")).toString(), {}, {}};
  for (auto& polygon : PolygonsOf(feature.value(QStringLiteral("geometry")).toObject()))
    if (!keep || keep(polygon)) shape.Rings.insert(shape.Rings.end(), polygon.begin(), polygon.end());
  for (const QPolygonF& ring : shape.Rings) shape.Bounds |= ring.boundingRect();
  return shape;
}

TMapShapes ShapesOf(const QByteArray& geoJson) {
  TMapShapes shapes;
  for (const QJsonValue& feature : FeaturesOf(geoJson))
    shapes.push_back(ShapeOf(feature.toObject(), QStringLiteral("code"), nullptr));
  return shapes;
}

}  // namespace

QByteArray GenerateMapShapes(const QByteArray& geoJson) { return EncodeMapShapes(ShapesOf(geoJson)); }

QByteArray GenerateMapLand(const QByteArray& landGeoJson, const QByteArray& prefecturesGeoJson) {
  const TMapShapes prefectures = ShapesOf(prefecturesGeoJson);
  // A polygon of Japan's land is left to the prefectures when any of its points lies in one of them.
  const TPolygonFilter outsidePrefectures = [&prefectures](const std::vector<QPolygonF>& polygon) {
    return std::none_of(polygon.front().begin(), polygon.front().end(),
                        [&prefectures](QPointF p) { return ShapeAt(prefectures, p) != nullptr; });
  };
  TMapShapes land;
  for (const QJsonValue& value : FeaturesOf(landGeoJson)) {
    const QJsonObject feature = value.toObject();
    const bool japan = feature.value(QStringLiteral("properties")).toObject().value(QStringLiteral("japan")).toBool();
    TMapShape shape = ShapeOf(feature, QStringLiteral("iso_n3"), japan ? outsidePrefectures : TPolygonFilter());
    if (!shape.Rings.empty()) land.push_back(std::move(shape));
  }
  return EncodeMapShapes(land);
}
