/*
 * Builds the bodies of the logo, mesh and address answers in memory, with no network access. The
 * logo is a small palette picture converted to PNG. The mesh document's factor is taken from a
 * hash of the point's mesh cell. The address names the nearest capital from a table read once from
 * a resource, with a town number taken from a hash of the point.
 */
#include "OutsideServices.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <vector>

#include "BitmapFont.h"
#include "EstShindo.h"
#include "Grid.h"
#include "LandMap.h"
#include "SimHash.h"

namespace {

struct TCapital {
  QString City;
  QString Prefecture;
  TPointF Position;
};

// The prefectural capitals (sim/data/capitals.csv: name,pref,lat,lon).
const std::vector<TCapital>& Capitals() {
  // Built on first use and kept for the program's life; if the resource cannot be opened the list
  // stays empty, and AddressDocument then answers with no location.
  static const std::vector<TCapital> capitals = [] {
    std::vector<TCapital> list;
    QFile file(QStringLiteral(":/sim/data/capitals.csv"));
    if (!file.open(QIODevice::ReadOnly)) return list;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // Starts at 1 to skip the header row.
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const QStringList parts = lines[i].trimmed().split(u',');
      if (parts.size() != 4) continue;
      // TPointF is built as {lon, lat}, so X is longitude and Y latitude. Rows with other than
      // four fields are skipped above.
      list.push_back({parts[0], parts[1], {parts[3].toFloat(), parts[2].toFloat()}});
    }
    return list;
  }();
  return capitals;
}

// Cities of the capitals as the address service writes them.
QString CityName(const QString& capital) {
  // The capital "東京" becomes the ward "新宿区"; every other capital gets "市" appended.
  return capital == QStringLiteral("東京") ? QStringLiteral("新宿区") : capital + QStringLiteral("市");
}

const char* const ChomeNumbers[] = {"一", "二", "三", "四", "五"};

}  // namespace

QByteArray LogoPng() {
  TIndexedImage logo(380, 170, 0);
  logo.TransparentIndex = 0;
  logo.Palette[1] = 0xFF1D4E89;
  logo.Palette[2] = 0xFFD7263D;
  logo.FillRect(44, 70, 60, 60, 1);
  logo.FillRect(58, 84, 32, 32, 2);
  DrawText(logo, 120, 80, QStringLiteral("TREVLIN"), 1, 4);
  DrawText(logo, 124, 120, QStringLiteral("SIMULATED SERVICE"), 2, 2);
  // Palette entry 0 becomes the pixel value 0, so the transparent index turns into fully
  // transparent pixels in the ARGB picture.
  QImage image(logo.Width, logo.Height, QImage::Format_ARGB32);
  for (int y = 0; y < logo.Height; ++y)
    for (int x = 0; x < logo.Width; ++x) {
      const std::uint8_t entry = logo.At(x, y);
      image.setPixel(x, y, entry == 0 ? 0u : logo.Palette[entry]);
    }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

QByteArray MeshInfoDocument(TPointF point) {
  if (!InJapanBox(point))
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<gml:FeatureCollection xmlns:gml=\"http://www.opengis.net/gml\" xmlns:jshis=\"jshis\"/>";
  // Cells are 1/80 degree of longitude by 1/120 degree of latitude. For example (139.7, 35.68)
  // gives cellX 11176 and cellY 4281, so MESHCODE reads "428111176".
  const auto cellX = static_cast<std::int64_t>(point.X * 80), cellY = static_cast<std::int64_t>(point.Y * 120);
  // The hash is keyed on the cell rather than the point, so every point in one cell gets the same
  // factor.
  const double factor = 0.6 + 1.6 * HashUnit(SimHash({cellX, cellY, 0x3E}));
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<gml:FeatureCollection xmlns:gml=\"http://www.opengis.net/gml\" xmlns:jshis=\"jshis\">"
             "<gml:featureMember><jshis:SSTRCT><jshis:MESHCODE>%1%2</jshis:MESHCODE>"
             "<jshis:ARV>%3</jshis:ARV></jshis:SSTRCT></gml:featureMember></gml:FeatureCollection>")
      .arg(cellY)
      .arg(cellX)
      .arg(factor, 0, 'f', 2)
      .toUtf8();
}

QByteArray AddressDocument(TPointF point) {
  QJsonArray locations;
  // If any of the three tests fails, the location list stays empty, which is the answer for a
  // point off land.
  if (InJapanBox(point) && BuiltInLandMap().IsNearLand(point, 1) && !Capitals().empty()) {
    const TCapital* nearest = &Capitals().front();
    for (const TCapital& c : Capitals())
      if (GetHubenyDistance(c.Position, point) < GetHubenyDistance(nearest->Position, point)) nearest = &c;
    // Keyed on 0.01-degree cells, so the chome number chosen by h % 5 stays the same within such a
    // cell.
    const std::uint64_t h =
        SimHash({static_cast<std::int64_t>(point.X * 100), static_cast<std::int64_t>(point.Y * 100)});
    QJsonObject location;
    location.insert(QStringLiteral("prefecture"), nearest->Prefecture);
    location.insert(QStringLiteral("city"), CityName(nearest->City));
    location.insert(QStringLiteral("town"), QStringLiteral("本町%1丁目").arg(QString::fromUtf8(ChomeNumbers[h % 5])));
    location.insert(QStringLiteral("x"), QString::number(point.X, 'f', 4));
    location.insert(QStringLiteral("y"), QString::number(point.Y, 'f', 4));
    locations.append(location);
  }
  QJsonObject response;
  response.insert(QStringLiteral("location"), locations);
  QJsonObject root;
  root.insert(QStringLiteral("response"), response);
  return QJsonDocument(root).toJson(QJsonDocument::Compact);
}
